#include "platform/gdi/resample.h"

#include <algorithm>
#include <cmath>

namespace orv::gdi {
namespace {

// How much of source cell `cell` the span [from, to) covers, in source units.
double overlap(double from, double to, int cell) {
    return std::max(0.0, std::min(to, cell + 1.0) - std::max(from, double(cell)));
}

struct Sum {
    double alpha = 0, red = 0, green = 0, blue = 0;

    void add(uint32_t pixel, double weight) {
        const double a = double(pixel >> 24) * weight;
        alpha += a;
        red += a * double((pixel >> 16) & 0xFF);
        green += a * double((pixel >> 8) & 0xFF);
        blue += a * double(pixel & 0xFF);
    }

    uint32_t pixel(double area) const {
        if (alpha <= 0) return 0;
        auto channel = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
        return channel(alpha / area) << 24 | channel(red / alpha) << 16 | channel(green / alpha) << 8 |
               channel(blue / alpha);
    }
};

// n / d rounded half away from zero, as std::lround rounds it, for n >= 0, d > 0.
uint32_t rounded(uint64_t n, uint64_t d) { return uint32_t((2 * n + d) / (2 * d)); }

// A whole fraction of the source's size: each pixel the mean of a k x k
// block, in integers, which give what the general case gives (its sums of
// whole weights are exact, and so is its rounding of them).
Surface reduced(const Surface& source, int k) {
    Surface out(source.width() / k, source.height() / k, 0);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            uint64_t alpha = 0, red = 0, green = 0, blue = 0;
            for (int v = y * k; v < (y + 1) * k; ++v)
                for (int u = x * k; u < (x + 1) * k; ++u) {
                    const uint32_t p = source.at(u, v);
                    const uint64_t a = p >> 24;
                    alpha += a;
                    red += a * ((p >> 16) & 0xFF);
                    green += a * ((p >> 8) & 0xFF);
                    blue += a * (p & 0xFF);
                }
            if (alpha > 0)
                out.set(x, y, rounded(alpha, uint64_t(k) * uint64_t(k)) << 24 | rounded(red, alpha) << 16 |
                                  rounded(green, alpha) << 8 | rounded(blue, alpha));
        }
    return out;
}

// A power of two times the source's size: each pixel repeats one source
// pixel, as the general case gives it (its weights are then exact), a
// transparent one cleared.
Surface enlarged(const Surface& source, int k) {
    Surface out(source.width() * k, source.height() * k, 0);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const uint32_t p = source.at(x / k, y / k);
            if (p >> 24)
                out.set(x, y, p);
        }
    return out;
}

bool power_of_two(int k) { return k > 0 && (k & (k - 1)) == 0; }

}  // namespace

Surface area_resampled(const Surface& source, int width, int height) {
    Surface out(width, height, 0);
    const double sx = double(source.width()) / width, sy = double(source.height()) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            Sum sum;
            for (int v = int(y0); v < std::min(source.height(), int(std::ceil(y1))); ++v)
                for (int u = int(x0); u < std::min(source.width(), int(std::ceil(x1))); ++u)
                    sum.add(source.at(u, v), overlap(x0, x1, u) * overlap(y0, y1, v));
            out.set(x, y, sum.pixel(sx * sy));
        }
    return out;
}

Surface resampled(const Surface& source, int width, int height) {
    const int sw = source.width(), sh = source.height();
    if (width > 0 && height > 0 && sw > 0 && sh > 0) {
        if (sw % width == 0 && sh % height == 0 && sw / width == sh / height)
            return reduced(source, sw / width);
        if (width % sw == 0 && height % sh == 0 && width / sw == height / sh && power_of_two(width / sw))
            return enlarged(source, width / sw);
    }
    return area_resampled(source, width, height);
}

}  // namespace orv::gdi
