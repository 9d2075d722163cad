#include "platform/gdi/raster.h"

#include <algorithm>

#include "platform/gdi/dc.h"

namespace orv::gdi {

namespace {

RECT surface_rect(const Surface& s) { return {0, 0, s.width(), s.height()}; }

// dst + (src - dst) * coverage / 255 per channel, rounded; red and blue
// travel together in one word.
uint32_t mix(uint32_t dst, uint32_t src, uint32_t coverage) {
    const uint32_t keep = 255 - coverage;
    const auto blend = [&](uint32_t mask, uint32_t half) {
        const uint32_t v = (src & mask) * coverage + (dst & mask) * keep + half;
        return ((v + ((v >> 8) & mask)) >> 8) & mask;
    };
    return 0xFF000000u | blend(0xFF00FFu, 0x800080u) | blend(0x00FF00u, 0x008000u);
}

}  // namespace

void fill_rect(Surface& s, const Region& clip, const RECT& r, uint32_t pixel) {
    const RECT target = rect_intersect(r, surface_rect(s));
    if (rect_empty(target))
        return;
    for (const RECT& c : clip.rects()) {
        const RECT part = rect_intersect(target, c);
        if (rect_empty(part))
            continue;
        for (LONG y = part.top; y < part.bottom; ++y) {
            uint32_t* row = s.row(int(y));
            std::fill(row + part.left, row + part.right, pixel);
        }
    }
}

void plot(Surface& s, const Region& clip, int x, int y, uint32_t pixel) {
    if (s.contains(x, y) && clip.contains(x, y))
        s.set(x, y, pixel);
}

void blend_mask(Surface& s, const Region& clip, int x, int y, const uint8_t* mask, int width, int rows,
                uint32_t pixel) {
    const RECT target = rect_intersect({x, y, x + width, y + rows}, surface_rect(s));
    if (rect_empty(target))
        return;
    for (const RECT& c : clip.rects()) {
        const RECT part = rect_intersect(target, c);
        for (LONG py = part.top; py < part.bottom; ++py) {
            uint32_t* row = s.row(int(py));
            const uint8_t* cover = mask + size_t(py - y) * size_t(width);
            for (LONG px = part.left; px < part.right; ++px) {
                const uint8_t a = cover[px - x];
                if (a == 0xFF)
                    row[px] = pixel;
                else if (a != 0)
                    row[px] = mix(row[px], pixel, a);
            }
        }
    }
}

}  // namespace orv::gdi
