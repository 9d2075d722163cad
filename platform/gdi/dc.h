// Owns: drawing: device contexts, pens, brushes, fonts and faces, regions, rasterising, text and the loading of the shaping module.
// May include: platform/fs
//
// Device contexts: where and how drawing calls land. A DC draws into one
// surface at an origin, clipped to a region given in surface pixels.
#pragma once

#include <memory>

#include "platform/gdi/font.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

struct HDC__;

namespace orv::gdi {

// Makes a DC whose (0,0) is `origin` in `surface` and whose drawing stays
// inside `clip` (surface coordinates). Defaults: black pen, white brush,
// system font, black text on white, opaque background, position (0,0).
HDC create_dc(Surface& surface, POINT origin, const Region& clip);
void destroy_dc(HDC dc);
bool is_dc(HDC dc);

// Raw drawing for the platform's own widgets (surface coordinates).
void fill_rect(Surface& s, const Region& clip, const RECT& r, uint32_t pixel);

}  // namespace orv::gdi
