/*
 * Sizes a surface's pixel buffer and saves it through libpng's simplified interface.
 */
#include "platform/gdi/surface.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace orv::gdi {

namespace {
// Bounds the buffer to 16384 * 16384 four-byte pixels, which is 1 GiB.
constexpr int kMaxSide = 16384;
}

void Surface::resize(int width, int height, uint32_t fill) {
    // Negative sizes become 0, which leaves a surface without pixels.
    width_ = std::clamp(width, 0, kMaxSide);
    height_ = std::clamp(height, 0, kMaxSide);
    pixels_.assign(size_t(width_) * size_t(height_), fill);
}

bool Surface::save_png(const std::string& path) const {
    if (width_ == 0 || height_ == 0 || path.empty())
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width_);
    image.height = png_uint_32(height_);
    // 0xAARRGGBB words lie in memory as B, G, R, A on little-endian hosts.
    image.format = PNG_FORMAT_BGRA;
    // The image is written beside the target and then renamed, so a failed write does not leave a
    // broken file under the real name.
    const std::string partial = path + ".part";
    const bool written = png_image_write_to_file(&image, partial.c_str(), 0, pixels_.data(),
                                                 png_int_32(width_ * 4), nullptr) != 0;
    png_image_free(&image);
    if (written && std::rename(partial.c_str(), path.c_str()) == 0)
        return true;
    std::remove(partial.c_str());
    return false;
}

}  // namespace orv::gdi
