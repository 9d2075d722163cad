/*
 * Draws a popup straight onto its window's surface after copying the pixels beneath, and copies
 * them back on destruction. The window is kept as a handle and looked up before each later use,
 * because it can be destroyed while the popup is open. Changes in the surface's dirty rectangle
 * tell the overlay that the window has painted meanwhile.
 */
#include "platform/menus/menu_popup.h"

#include <algorithm>

#include "platform/display/driver.h"
#include "platform/menus/menu_paint.h"
#include "platform/user/paint.h"

namespace orv::menus {

using namespace user;

namespace {

gdi::Surface& surface_of(Window* top) { return display::driver().surface(top->native); }

SIZE surface_size(Window* top) {
    const gdi::Surface& s = surface_of(top);
    return SIZE{s.width(), s.height()};
}

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Invalidates the part of `w` and its visible descendants under a surface rectangle.
void invalidate_under(Window* w, const RECT& surface_rect) {
    POINT origin = client_origin(w);
    RECT local{surface_rect.left - origin.x, surface_rect.top - origin.y, surface_rect.right - origin.x,
               surface_rect.bottom - origin.y};
    InvalidateRect(w->handle, &local, TRUE);
    for (Window* c : w->children)
        if (c->visible()) invalidate_under(c, surface_rect);
}

}  // namespace

PopupOverlay::PopupOverlay(Window* top, const Menu& menu, const RECT& anchor)
    : top_(top->handle), menu_(menu), layout_(layout_popup(menu, anchor, surface_size(top))) {
    // Trimmed before the pixels are saved, so the row copies here and in the destructor stay
    // within the surface.
    layout_.frame = gdi::rect_intersect(layout_.frame, RECT{0, 0, surface_size(top).cx, surface_size(top).cy});
    const gdi::Surface& s = surface_of(top);
    for (LONG y = layout_.frame.top; y < layout_.frame.bottom; ++y) {
        const uint32_t* row = s.row(int(y));
        saved_.insert(saved_.end(), row + layout_.frame.left, row + layout_.frame.right);
    }
    draw();
}

PopupOverlay::~PopupOverlay() {
    Window* top = live_top();
    if (!top) return;
    gdi::Surface& s = surface_of(top);
    const RECT& f = layout_.frame;
    const size_t width = size_t(f.right - f.left);
    for (LONG y = f.top; y < f.bottom; ++y)
        std::copy_n(saved_.begin() + ptrdiff_t(size_t(y - f.top) * width), width, s.row(int(y)) + f.left);
    mark_dirty(top, f);
    // After painting underneath, the saved pixels are out of date, so the windows there must paint
    // again.
    if (painted_under_) invalidate_under(top, f);
}

Window* PopupOverlay::live_top() const {
    Window* top = lookup(top_);
    return top && top->native ? top : nullptr;
}

void PopupOverlay::select(int item) {
    if (item == selected_) return;
    selected_ = item;
    draw();
}

void PopupOverlay::repair() {
    Window* top = live_top();
    // An unchanged dirty rectangle is taken to mean that nothing was painted since draw().
    if (!top || same_rect(top->dirty, drawn_dirty_)) return;
    if (gdi::rect_empty(gdi::rect_intersect(top->dirty, layout_.frame))) return;
    painted_under_ = true;
    draw();
}

void PopupOverlay::draw() {
    Window* top = live_top();
    if (!top) return;
    draw_popup(surface_of(top), menu_, layout_, selected_);
    mark_dirty(top, layout_.frame);
    // Read after mark_dirty; taken earlier, the popup's own drawing would look like someone else's
    // at the next repair().
    drawn_dirty_ = top->dirty;
}

}  // namespace orv::menus
