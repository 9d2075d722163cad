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

}  // namespace

Surface resampled(const Surface& source, int width, int height) {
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

}  // namespace orv::gdi
