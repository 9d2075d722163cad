/*
 * Tracks what each window has to redraw, hands it out as WM_PAINT and shows the result.
 * InvalidateRect grows a window's update region, next_paint_message finds a visible window whose
 * region is not empty, and BeginPaint takes that region over as the clip of a new device context.
 * Drawing lands on the surface of the top-level window, where BeginPaint and ReleaseDC mark the
 * area dirty for present_all. Until BeginPaint or ValidateRect empties the region, the same window
 * is reported again.
 */
#include "platform/user/paint.h"

#include <algorithm>
#include <unordered_map>

#include "platform/display/driver.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint_observer.h"

namespace orv::user {

namespace {

struct PaintState {
    std::unordered_map<HDC, HWND> window_dcs;  // from GetDC, until ReleaseDC
    // Keyed by address, so forget_paint_state has to drop the entry before the window is freed, or
    // a later window at that address would inherit the flag.
    std::unordered_map<const Window*, bool> nonclient_dirty;
};

PaintState& state() {
    static PaintState s;
    return s;
}

gdi::Surface& surface_of(Window* top) {
    static gdi::Surface none;
    return top && top->native ? display::driver().surface(top->native) : none;
}

RECT offset_rect(RECT r, POINT by) {
    return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// An empty rectangle is left out instead of merged: {0,0,0,0} with {50,40,90,60} gives
// {50,40,90,60}, not {0,0,90,60}.
RECT rect_union(const RECT& a, const RECT& b) {
    if (gdi::rect_empty(a)) return b;
    if (gdi::rect_empty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Depth first, a parent before its children. A hidden window ends the search of its branch, but
// update regions in there are kept.
Window* first_to_paint(Window* w) {
    if (!w->visible()) return nullptr;
    if (!w->update.empty()) return w;
    for (Window* c : w->children)
        if (Window* found = first_to_paint(c)) return found;
    return nullptr;
}

// `client_clip` is in client coordinates and is moved onto the surface: with the origin at
// (10,20), {0,0,50,50} becomes {10,20,60,70}. Each visible rectangle is then cut with it and the
// pieces are joined.
HDC make_dc(Window* w, const gdi::Region& client_clip) {
    POINT origin = client_origin(w);
    gdi::Region clip = client_clip;
    clip.offset(origin.x, origin.y);
    gdi::Region visible = visible_region(w);
    gdi::Region result;
    for (const RECT& r : visible.rects()) {
        gdi::Region part = clip;
        part.intersect(r);
        result.add(part);
    }
    HDC dc = gdi::create_dc(surface_of(top_level_of(w)), origin, result);
    if (HDC__* state = gdi::find_dc(dc)) state->window = w->handle;
    return dc;
}

}  // namespace

namespace {

// Siblings are drawn in creation order, so where they overlap the later one
// lies on top: a window's drawing leaves its later siblings alone.
void subtract_later_siblings(gdi::Region& region, const Window* w) {
    const std::vector<Window*>& siblings = w->parent->children;
    auto later = std::find(siblings.begin(), siblings.end(), w);
    if (later == siblings.end()) return;
    for (++later; later != siblings.end(); ++later)
        if ((*later)->visible()) region.subtract(offset_rect(client_rect(*later), client_origin(*later)));
}

}  // namespace

gdi::Region visible_region(const Window* w) {
    RECT area = offset_rect(client_rect(w), client_origin(w));
    for (const Window* a = w; a->is_child(); a = a->parent) {
        const Window* p = a->parent;
        area = gdi::rect_intersect(area, offset_rect(client_rect(p), client_origin(p)));
    }
    gdi::Region region(area);
    // A later sibling of an ancestor covers this window too, so each level on the way up is
    // checked.
    for (const Window* a = w; a->is_child(); a = a->parent) subtract_later_siblings(region, a);
    // A parent cannot draw over its visible children, which is why invalidate_tree has to give
    // each of them an update region of its own.
    for (const Window* c : w->children)
        if (c->visible()) region.subtract(offset_rect(client_rect(c), client_origin(c)));
    return region;
}

void invalidate_tree(Window* w, bool erase) {
    InvalidateRect(w->handle, nullptr, erase);
    for (Window* c : w->children)
        if (c->visible()) invalidate_tree(c, erase);
}

bool next_paint_message(MSG& msg) {
    for (Window* top : top_level_windows()) {
        if (!top->native) continue;
        if (Window* w = first_to_paint(top)) {
            msg = MSG{};
            msg.hwnd = w->handle;
            msg.message = WM_PAINT;
            return true;
        }
    }
    return false;
}

void mark_dirty(Window* top, const RECT& r) {
    if (top) top->dirty = rect_union(top->dirty, r);
}

void mark_nonclient_dirty(Window* top) {
    if (top) state().nonclient_dirty[top] = true;
}

void present_all() {
    for (Window* top : top_level_windows()) {
        if (!top->native || !top->visible()) continue;
        auto nc = state().nonclient_dirty.find(top);
        if (nc != state().nonclient_dirty.end() && nc->second) {
            // Cleared before painting, so that a mark set while the bar is being painted lasts
            // until the next call.
            nc->second = false;
            paint_menu_bar(top);
        }
        if (gdi::rect_empty(top->dirty)) continue;
        display::driver().present(top->native, top->dirty);
        top->dirty = RECT{};
    }
}

void forget_paint_state(Window* w) {
    state().nonclient_dirty.erase(w);
    for (auto it = state().window_dcs.begin(); it != state().window_dcs.end();) {
        if (it->second == w->handle) {
            gdi::destroy_dc(it->first);
            it = state().window_dcs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace orv::user

using namespace orv::user;

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    Window* w = lookup(hWnd);
    if (!w) return FALSE;
    RECT client = client_rect(w);
    RECT r = lpRect ? orv::gdi::rect_intersect(*lpRect, client) : client;
    if (!orv::gdi::rect_empty(r)) w->update.add(r);
    // A request to erase sticks: a later call with bErase FALSE does not take it back, only
    // BeginPaint or an emptied region does.
    if (bErase) w->erase_pending = true;
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
    Window* w = lookup(hWnd);
    if (!w) return FALSE;
    if (lpRect) {
        w->update.subtract(*lpRect);
    } else {
        w->update.clear();
    }
    if (w->update.empty()) w->erase_pending = false;
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
    Window* w = lookup(hWnd);
    if (!w) return FALSE;
    if (lpRect) *lpRect = w->update.bounds();
    return !w->update.empty();
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT ps) {
    Window* w = lookup(hWnd);
    if (!w || !ps) return nullptr;
    orv::gdi::Region update = w->update;
    bool erase = w->erase_pending;
    // Emptied before the erase message goes out, so what its handler invalidates counts towards
    // the next paint and is not lost.
    w->update.clear();
    w->erase_pending = false;

    *ps = PAINTSTRUCT{};
    ps->hdc = make_dc(w, update);
    ps->rcPaint = update.bounds();
    if (PaintObserver observer = paint_observer()) observer(hWnd, ps->rcPaint);
    // fErase ends up TRUE only if erasing was asked for and the handler returned 0, which leaves
    // the background to the painter.
    ps->fErase = erase ? !SendMessageA(hWnd, WM_ERASEBKGND, WPARAM(ps->hdc), 0) : FALSE;
    POINT origin = client_origin(w);
    // Marked ahead of the caller's drawing, since EndPaint only destroys the device context and
    // marks nothing.
    mark_dirty(top_level_of(w), offset_rect(ps->rcPaint, origin));
    return ps->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (!ps || !orv::gdi::is_dc(ps->hdc)) return FALSE;
    orv::gdi::destroy_dc(ps->hdc);
    return TRUE;
}

HDC WINAPI GetDC(HWND hWnd) {
    Window* w = lookup(hWnd);
    if (!w) return nullptr;
    HDC dc = make_dc(w, orv::gdi::Region(client_rect(w)));
    state().window_dcs[dc] = hWnd;
    return dc;
}

int WINAPI ReleaseDC(HWND, HDC hDC) {
    auto it = state().window_dcs.find(hDC);
    if (it == state().window_dcs.end()) return 0;
    Window* w = lookup(it->second);
    // What was drawn through the context is not recorded, so the whole client area counts as
    // changed.
    if (w) mark_dirty(top_level_of(w), offset_rect(client_rect(w), client_origin(w)));
    orv::gdi::destroy_dc(hDC);
    state().window_dcs.erase(it);
    return 1;
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
    Window* w = lookup(hWnd);
    if (!w) return FALSE;
    if (really_visible(w) && !w->update.empty()) SendMessageA(hWnd, WM_PAINT, 0, 0);
    return TRUE;
}
