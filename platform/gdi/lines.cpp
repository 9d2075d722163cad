// Lines from the current position.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state.h"
#include "platform/gdi/raster.h"

using namespace orv::gdi;

namespace {

// round(i * minor / major) for non-negative terms; wide enough for any
// pair of int coordinates.
long nearest_step(long i, long minor, long major) {
    using Wide = __int128;
    return long((2 * Wide(i) * minor + major) / (2 * Wide(major)));
}

// The pixels of a line from `from` up to but excluding `to` (surface
// coordinates), each the one nearest the ideal line on its major axis; only
// the steps whose major coordinate lies inside `bounds` are visited.
void draw_line(Surface& s, const Region& clip, POINT from, POINT to, uint32_t pixel) {
    const RECT bounds = rect_intersect(clip.bounds(), {0, 0, s.width(), s.height()});
    if (rect_empty(bounds))
        return;
    const long dx = to.x - from.x, dy = to.y - from.y;
    const bool x_major = std::labs(dx) >= std::labs(dy);
    const long major = x_major ? std::labs(dx) : std::labs(dy);
    const long minor = x_major ? std::labs(dy) : std::labs(dx);
    const long major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
    const long minor_sign = (x_major ? dy : dx) < 0 ? -1 : 1;
    const long start = x_major ? from.x : from.y;
    const long lo = x_major ? bounds.left : bounds.top;
    const long hi = (x_major ? bounds.right : bounds.bottom) - 1;

    // Steps i in [first, last) put the major coordinate at start + i * sign.
    long first = 0, last = major;
    const long a = (lo - start) * major_sign, b = (hi - start) * major_sign;
    first = std::max(first, std::min(a, b));
    last = std::min(last, std::max(a, b) + 1);
    for (long i = first; i < last; ++i) {
        const long along = start + i * major_sign;
        const long across = (x_major ? from.y : from.x) + minor_sign * nearest_step(i, minor, major);
        if (x_major)
            plot(s, clip, int(along), int(across), pixel);
        else
            plot(s, clip, int(across), int(along), pixel);
    }
}

}  // namespace

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    HDC__* dc = find_dc(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = dc->position;
    dc->position = {x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    HDC__* dc = find_dc(hdc);
    if (!dc)
        return FALSE;
    if (const auto pixel = dc->pen_pixel())
        draw_line(*dc->surface, dc->clip, dc->to_surface(dc->position.x, dc->position.y), dc->to_surface(x, y),
                  *pixel);
    dc->position = {x, y};
    return TRUE;
}
