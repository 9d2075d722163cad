/*
 * Both drawings read the source surface pixel by pixel as 32-bit values with alpha in the top
 * byte, then red, green and blue. Resampling maps each output pixel back to a rectangle of the
 * source and gathers the cells under it in a Sum, which turns the totals back into one pixel. The
 * SVG writer instead walks each row once and merges equal neighbours into rectangles.
 */
#include "tools/icon_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orv::tools {
namespace {

// How much of source cell `cell` the span [from, to) covers, in source units.
double overlap(double from, double to, int cell) {
    // The outer max turns a cell the span misses into 0 rather than a negative weight. For the
    // span [1.5, 3), cell 1 gives 0.5 and cell 2 gives 1.
    return std::max(0.0, std::min(to, cell + 1.0) - std::max(from, double(cell)));
}

// Colour totals are already multiplied by alpha and weight, so they mean nothing until pixel()
// divides them by the alpha total.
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
        // Without this return, a fully transparent area would divide the colours by zero.
        if (alpha <= 0) return 0;
        auto channel = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
        // Alpha is averaged over the whole area but colours only over the alpha gathered. One
        // opaque red and one clear pixel over area 2 give alpha 128 and red still 255.
        return channel(alpha / area) << 24 | channel(red / alpha) << 16 | channel(green / alpha) << 8 |
               channel(blue / alpha);
    }
};

}  // namespace

gdi::Surface resampled(const gdi::Surface& source, int size) {
    gdi::Surface out(size, size, 0);
    // Each axis has its own scale, so a source that isn't square is stretched to fill the square.
    const double sx = double(source.width()) / size, sy = double(source.height()) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            Sum sum;
            // Rounding up takes in the partly covered last cell, and the min keeps a rounding
            // error in y1 from reading past the last row.
            for (int v = int(y0); v < std::min(source.height(), int(std::ceil(y1))); ++v)
                for (int u = int(x0); u < std::min(source.width(), int(std::ceil(x1))); ++u)
                    sum.add(source.at(u, v), overlap(x0, x1, u) * overlap(y0, y1, v));
            out.set(x, y, sum.pixel(sx * sy));
        }
    return out;
}

std::string as_svg(const gdi::Surface& source) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                  "shape-rendering=\"crispEdges\">\n",
                  source.width(), source.height(), source.width(), source.height());
    std::string svg = line;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width();) {
            const uint32_t p = source.at(x, y);
            // The run compares whole pixels, alpha included, so one rectangle needs only one fill
            // and one opacity.
            int end = x + 1;
            while (end < source.width() && source.at(end, y) == p) ++end;
            if (p >> 24) {
                std::snprintf(line, sizeof line, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"", x,
                              y, end - x, p & 0xFFFFFF);
                svg += line;
                // Opaque runs rely on SVG's default opacity of 1. Alpha 128 is written as 0.502.
                if (p >> 24 != 0xFF) {
                    std::snprintf(line, sizeof line, " fill-opacity=\"%.3f\"", double(p >> 24) / 255);
                    svg += line;
                }
                svg += "/>\n";
            }
            // The loop header has no step, so this is what moves past the run, drawn or not.
            x = end;
        }
    return svg + "</svg>\n";
}

}  // namespace orv::tools
