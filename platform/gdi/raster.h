// Pixel-level drawing into a surface, clipped to a region (surface coordinates).
// fill_rect, declared in dc.h, lives here too.
#pragma once

#include <cstdint>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace orv::gdi {

// One pixel, if it lies inside both the clip and the surface.
void plot(Surface& s, const Region& clip, int x, int y, uint32_t pixel);

// An 8-bit coverage mask of `width` x `rows` (row stride `width`) with its
// top-left at (x, y): each pixel moves toward `pixel` by its coverage.
void blend_mask(Surface& s, const Region& clip, int x, int y, const uint8_t* mask, int width, int rows,
                uint32_t pixel);

// A premultiplied 0xAARRGGBB bitmap of `width` x `rows` with its top-left
// at (x, y), laid over the pixels.
void blend_color(Surface& s, const Region& clip, int x, int y, const uint32_t* pixels, int width, int rows);

}  // namespace orv::gdi
