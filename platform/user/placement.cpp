/*
 * Picks top-left corners for windows relative to an owner's present outer rectangle, within the
 * driver's work area. Without a live owner both placements use a fixed point, still moved inside
 * the area. An outer size larger than the area should go through within_work_area first.
 */
#include "platform/user/placement.h"

#include <algorithm>
#include <optional>

#include "platform/display/driver.h"
#include "platform/user/metrics.h"
#include "platform/user/window.h"

namespace orv::user {

namespace {

constexpr LONG kDefaultPosition = 100;

// Where the owner's outer rectangle lies now: the desktop may have moved it.
std::optional<RECT> owner_rect(HWND owner) {
    const Window* o = lookup(owner) ? top_level_of(lookup(owner)) : nullptr;
    if (!o) return std::nullopt;
    RECT r = o->rect;
    if (!o->native) return r;
    POINT client = display::driver().position(o->native);
    // The driver gives the client corner, so frame and caption come off: with a frame of 4 and a
    // caption of 19, client (104,123) means outer (100,100). The size stays as recorded.
    LONG dx = client.x - frame_width() - r.left, dy = client.y - caption_height() - frame_width() - r.top;
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The start of a span of `size` on an axis from `low` to `high`, moved inside it.
LONG held(LONG at, LONG size, LONG low, LONG high) { return std::max(low, std::min(at, high - size)); }

// The low edge wins when the window is larger than the area. On an axis from 0 to 1024, a span of
// 300 at 900 moves to 724.
POINT inside(const RECT& area, POINT at, SIZE outer) {
    return POINT{held(at.x, outer.cx, area.left, area.right), held(at.y, outer.cy, area.top, area.bottom)};
}

}  // namespace

RECT work_area() { return display::driver().work_area(); }

SIZE within_work_area(SIZE outer) {
    RECT a = work_area();
    return SIZE{std::min(outer.cx, a.right - a.left), std::min(outer.cy, a.bottom - a.top)};
}

POINT centred_on(HWND owner, SIZE outer) {
    RECT area = work_area();
    std::optional<RECT> o = owner_rect(owner);
    if (!o) return inside(area, POINT{kDefaultPosition, kDefaultPosition}, outer);
    return inside(area, POINT{(o->left + o->right - outer.cx) / 2, (o->top + o->bottom - outer.cy) / 2}, outer);
}

POINT beside(HWND owner, SIZE outer) {
    RECT a = work_area();
    std::optional<RECT> o = owner_rect(owner);
    if (!o) return inside(a, POINT{kDefaultPosition, kDefaultPosition}, outer);
    const LONG gap = 2 * frame_width();
    const LONG w = outer.cx, h = outer.cy;
    if (o->right + gap + w <= a.right) return POINT{o->right + gap, held(o->top, h, a.top, a.bottom)};
    if (o->left - gap - w >= a.left) return POINT{o->left - gap - w, held(o->top, h, a.top, a.bottom)};
    if (o->bottom + gap + h <= a.bottom) return POINT{held(o->left, w, a.left, a.right), o->bottom + gap};
    if (o->top - gap - h >= a.top) return POINT{held(o->left, w, a.left, a.right), o->top - gap - h};
    // No side has room, so the right-hand place is pushed back inside and may cover the owner.
    return inside(a, POINT{o->right + gap, o->top}, outer);
}

}  // namespace orv::user
