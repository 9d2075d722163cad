/*
 * Resizes a bitmap by giving each destination pixel the plain average of a block of source pixels.
 * span_of picks the block's rows and columns separately, and scale_bgra sums the four channels
 * over it. Premultiplied colour lets each channel be averaged on its own.
 */
#include "platform/gdi/color_bitmap.h"

#include <algorithm>

namespace orv::gdi {

namespace {

// The source pixels [first, last) that fall on destination pixel `i` of `n`.
struct Span {
    int first;
    int last;
};

// Shrinking 5 pixels to 2 gives [0,2) and [2,5), with no gap or overlap. Enlarging 2 to 4 would
// give empty spans, so `last` is kept above `first` and the source pixels used are 0, 0, 1, 1.
Span span_of(int i, int n, int src_n) {
    const int first = int(int64_t(i) * src_n / n);
    const int last = std::max(first + 1, int(int64_t(i + 1) * src_n / n));
    return {first, std::min(last, src_n)};
}

}  // namespace

std::vector<uint32_t> scale_bgra(const uint8_t* bgra, int pitch, int src_width, int src_rows, int width, int rows) {
    std::vector<uint32_t> out(size_t(width) * size_t(rows));
    for (int y = 0; y < rows; ++y) {
        const Span sy = span_of(y, rows, src_rows);
        for (int x = 0; x < width; ++x) {
            const Span sx = span_of(x, width, src_width);
            uint32_t sum[4] = {0, 0, 0, 0};  // b, g, r, a
            for (int v = sy.first; v < sy.last; ++v) {
                const uint8_t* p = bgra + size_t(v) * size_t(pitch) + size_t(sx.first) * 4;
                for (int u = sx.first; u < sx.last; ++u, p += 4)
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
            }
            const uint32_t n = uint32_t((sy.last - sy.first) * (sx.last - sx.first));
            // Adding n / 2 rounds to nearest: a sum of 21 over 2 pixels gives 11, not 10.
            const auto avg = [&](int k) { return (sum[k] + n / 2) / n; };
            out[size_t(y) * size_t(width) + size_t(x)] = (avg(3) << 24) | (avg(2) << 16) | (avg(1) << 8) | avg(0);
        }
    }
    return out;
}

}  // namespace orv::gdi
