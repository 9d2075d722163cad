// The desktop's icon files drawn from the window icon's image.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace orv::tools {

// The image at `size` x `size`: each pixel the area-weighted mean of the
// source pixels it covers, colours weighted by their alpha, so that a whole
// multiple of the source's size repeats each source pixel exactly.
gdi::Surface resampled(const gdi::Surface& source, int size);

// The image as SVG: one square unit per pixel, a rectangle per run of equal
// pixels in a row, fully transparent pixels left out.
std::string as_svg(const gdi::Surface& source);

}  // namespace orv::tools
