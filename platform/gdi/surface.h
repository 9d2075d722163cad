// A window's pixels in memory: 32-bit 0xAARRGGBB, alpha always opaque.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace orv::gdi {

// A COLORREF keeps red in its lowest byte and a pixel keeps blue there, so the channels swap ends:
// RGB(255, 128, 0) is 0x000080FF and becomes 0xFFFF8000.
constexpr uint32_t pixel_from_colorref(COLORREF c) {
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
// The way back drops the alpha byte, which a COLORREF has no place for.
constexpr COLORREF colorref_from_pixel(uint32_t p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Pixels lie row after row without padding, so (x, y) is entry y * width + x and the vector holds
// width * height entries.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0xFF000000u) { resize(width, height, fill); }

    // The old contents are not kept: every pixel becomes `fill`. Pointers from row() or data()
    // must be fetched again afterwards.
    void resize(int width, int height, uint32_t fill = 0xFF000000u);
    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Nothing is checked here, so call contains() first; an x equal to the width would read the
    // next row's first pixel.
    uint32_t at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    void set(int x, int y, uint32_t p) { pixels_[size_t(y) * size_t(width_) + size_t(x)] = p; }
    uint32_t* row(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
    const uint32_t* row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }

    // Writes the surface as a PNG; false (and nothing left behind) on failure.
    bool save_png(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace orv::gdi
