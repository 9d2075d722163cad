// An image at another size.
#pragma once

#include "platform/gdi/surface.h"

namespace orv::gdi {

// `source` at `width` x `height`: each pixel the area-weighted mean of the
// source pixels it covers, colours weighted by their alpha, so that a whole
// multiple of the source's size repeats each source pixel exactly.
// Whole fractions of the source's size, and power-of-two multiples, are
// made faster, with the same pixels as area_resampled gives.
Surface resampled(const Surface& source, int width, int height);

// The general case.
Surface area_resampled(const Surface& source, int width, int height);

}  // namespace orv::gdi
