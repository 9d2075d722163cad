// Filled shapes and reading pixels back.
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state.h"

using namespace orv::gdi;

namespace {

// Puts the corners in order, so a box given from its bottom right up to its top left draws the
// same.
RECT normalized(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The one-pixel outline lying on the rectangle's inner edges.
void draw_outline(HDC__& dc, const RECT& r, uint32_t pixel) {
    // The strips overlap at the corners, which does no harm because each is a solid fill of the
    // same colour.
    const RECT edges[] = {
        {r.left, r.top, r.right, r.top + 1},
        {r.left, r.bottom - 1, r.right, r.bottom},
        {r.left, r.top, r.left + 1, r.bottom},
        {r.right - 1, r.top, r.right, r.bottom},
    };
    for (const RECT& e : edges)
        fill_rect(*dc.surface, dc.clip, dc.to_surface(e), pixel);
}

}  // namespace

// With NULL_PEN the filled area is one pixel smaller to the right and bottom.
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    HDC__* dc = find_dc(hdc);
    if (!dc)
        return FALSE;
    const RECT r = normalized(left, top, right, bottom);
    const auto pen = dc->pen_pixel();
    // For a box from 0 to 10 with a pen, the fill covers pixels 1 to 8 and the outline 0 and 9;
    // without a pen the fill covers 0 to 8.
    const RECT inside = pen ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                            : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
    if (const auto brush = dc->brush_pixel())
        fill_rect(*dc->surface, dc->clip, dc->to_surface(inside), *brush);
    // The test is needed because a box of zero width but some height would still give one-pixel
    // side strips.
    if (pen && !rect_empty(r))
        draw_outline(*dc, r, *pen);
    return TRUE;
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    HDC__* dc = find_dc(hDC);
    // `brush` points into this object, so the shared pointer has to live until the fill is done.
    const ObjectPtr object = find_object(hbr);
    const Brush* brush = object_as<Brush>(object);
    if (!dc || !lprc || !brush)
        return 0;
    // A null brush has no pixel: nothing is painted, yet the call succeeds.
    if (const auto pixel = brush->pixel())
        fill_rect(*dc->surface, dc->clip, dc->to_surface(*lprc), *pixel);
    return 1;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    HDC__* dc = find_dc(hdc);
    if (!dc)
        return CLR_INVALID;
    const POINT p = dc->to_surface(x, y);
    // The bounds are checked first because Surface::at does not check them.
    if (p.x < 0 || p.y < 0 || p.x >= dc->surface->width() || p.y >= dc->surface->height() ||
        !dc->clip.contains(int(p.x), int(p.y)))
        return CLR_INVALID;
    return colorref_from_pixel(dc->surface->at(int(p.x), int(p.y)));
}
