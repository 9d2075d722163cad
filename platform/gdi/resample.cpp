#include "platform/gdi/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

    // `v` rounded half away from zero as std::lround rounds it, into 0..255:
    // below 256 the fraction v - int(v) is exact.
    static uint32_t channel(double v) {
        if (!(v > 0)) return 0;
        if (!(v < 256)) return 255;
        const int whole = int(v);
        return uint32_t(std::min(whole + (v - whole >= 0.5 ? 1 : 0), 255));
    }

    uint32_t pixel(double area) const {
        if (alpha <= 0) return 0;
        return channel(alpha / area) << 24 | channel(red / alpha) << 16 | channel(green / alpha) << 8 |
               channel(blue / alpha);
    }
};

// The source cells that an output column (or row) `i` covers, from the
// first, with how much of each it covers.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

std::vector<Span> spans(int source, int out, double scale) {
    std::vector<Span> all(size_t(std::max(out, 0)));
    for (int i = 0; i < out; ++i) {
        const double from = i * scale, to = (i + 1) * scale;
        Span& span = all[size_t(i)];
        span.first = int(from);
        for (int cell = int(from); cell < std::min(source, int(std::ceil(to))); ++cell)
            span.weights.push_back(overlap(from, to, cell));
    }
    return all;
}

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
    const std::vector<Span> columns = spans(source.width(), width, sx), rows = spans(source.height(), height, sy);
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[size_t(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[size_t(x)];
            Sum sum;
            for (size_t v = 0; v < row.weights.size(); ++v) {
                const uint32_t* pixels = source.row(row.first + int(v)) + column.first;
                for (size_t u = 0; u < column.weights.size(); ++u)
                    sum.add(pixels[u], column.weights[u] * row.weights[v]);
            }
            out.set(x, y, sum.pixel(sx * sy));
        }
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
