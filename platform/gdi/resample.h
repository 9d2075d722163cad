// An image at another size.
#pragma once

#include "platform/gdi/surface.h"

namespace orv::gdi {

// `source` at `width` x `height`: each pixel the area-weighted mean of the
// source pixels it covers, colours weighted by their alpha, so that a whole
// multiple of the source's size repeats each source pixel exactly.
Surface resampled(const Surface& source, int width, int height);

}  // namespace orv::gdi
