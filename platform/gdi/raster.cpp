/*
 * Writes solid fills, single pixels, coverage masks and premultiplied bitmaps into a surface's
 * pixel memory. Each drawing call cuts its target down to the surface and the clip before it
 * writes, because the surface's own accessors check nothing. The mask and bitmap calls share one
 * clipped walk, which hands them a destination pixel and its place in the source, and they differ
 * only in how they combine the two.
 */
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
        // Each channel's sum is at most 255 * 255 + 128 = 65153, which fits 16 bits, so red and
        // blue cannot carry into one another.
        const uint32_t v = (src & mask) * coverage + (dst & mask) * keep + half;
        // Adding v >> 8 before the shift makes this a rounded division by 255, not 256: from 0
        // toward 255 at coverage 128, v is 32768, and (32768 + 128) >> 8 is 128.
        return ((v + ((v >> 8) & mask)) >> 8) & mask;
    };
    return 0xFF000000u | blend(0xFF00FFu, 0x800080u) | blend(0x00FF00u, 0x008000u);
}

// src + dst * (255 - alpha of src) / 255 per channel, src premultiplied.
uint32_t over(uint32_t dst, uint32_t src) {
    const uint32_t keep = 255 - (src >> 24);
    const auto channel = [&](int shift) {
        const uint32_t d = (dst >> shift) & 0xFF;
        // The cap matters when a source channel exceeds its alpha: 200 at alpha 128 over 255 gives
        // 200 + 127 = 327, which would spill into the next channel.
        return std::min<uint32_t>(255, ((src >> shift) & 0xFF) + (d * keep + 127) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Visits each pixel of the `width` x `rows` box at (x, y) that lies in the
// clip and the surface, with its column and row in the box.
template <typename Visit>
void for_each_pixel(Surface& s, const Region& clip, int x, int y, int width, int rows, Visit visit) {
    const RECT target = rect_intersect({x, y, x + width, y + rows}, surface_rect(s));
    if (rect_empty(target))
        return;
    // The clip's rectangles are disjoint, so a pixel is visited once at most; a second visit would
    // blend it twice.
    for (const RECT& c : clip.rects()) {
        const RECT part = rect_intersect(target, c);
        for (LONG py = part.top; py < part.bottom; ++py) {
            uint32_t* row = s.row(int(py));
            for (LONG px = part.left; px < part.right; ++px)
                visit(row[px], size_t(px - x), size_t(py - y));
        }
    }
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
    for_each_pixel(s, clip, x, y, width, rows, [&](uint32_t& dst, size_t col, size_t row) {
        const uint8_t a = mask[row * size_t(width) + col];
        // Full coverage stores `pixel` as given, alpha byte included, while mix forces the alpha
        // to 0xFF.
        if (a == 0xFF)
            dst = pixel;
        else if (a != 0)
            dst = mix(dst, pixel, a);
    });
}

void blend_color(Surface& s, const Region& clip, int x, int y, const uint32_t* pixels, int width, int rows) {
    for_each_pixel(s, clip, x, y, width, rows, [&](uint32_t& dst, size_t col, size_t row) {
        const uint32_t src = pixels[row * size_t(width) + col];
        if (src >> 24) dst = over(dst, src);
    });
}

}  // namespace orv::gdi
