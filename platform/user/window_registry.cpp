/*
 * Owns the windows and answers questions about their tree. The map in live() holds each window by
 * handle, while tops() keeps raw pointers that own nothing, so both must be updated when a window
 * goes. Callers keep handles and turn them into pointers with lookup. The walks up the tree follow
 * parent links only while the window is a child.
 */
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/user/metrics.h"
#include "platform/user/window.h"

namespace orv::user {

namespace {

// Kept past the program's end, with any window still in it.
std::unordered_map<HWND, std::unique_ptr<Window>>& live() {
    static auto* windows = new std::unordered_map<HWND, std::unique_ptr<Window>>;
    return *windows;
}

// Incremented before use, so the first handle is 1 and 0 stays the null handle. Numbers are not
// handed out again on retirement, so a stale handle finds nothing.
uintptr_t g_last_serial = 0;

std::vector<Window*>& tops() {
    static std::vector<Window*> list;
    return list;
}

}  // namespace

Window* lookup(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto it = live().find(hwnd);
    return it == live().end() ? nullptr : it->second.get();
}

Window* make_window() {
    auto w = std::make_unique<Window>();
    w->handle = reinterpret_cast<HWND>(++g_last_serial);
    Window* raw = w.get();
    live().emplace(raw->handle, std::move(w));
    return raw;
}

void add_top_level(Window* w) { tops().push_back(w); }

// The erase destroys the window, so w dangles afterwards. The parent's children list is not
// touched here.
void retire_window(Window* w) {
    auto& t = tops();
    t.erase(std::remove(t.begin(), t.end(), w), t.end());
    live().erase(w->handle);
}

const std::vector<Window*>& top_level_windows() { return tops(); }

// Handles, unlike the pointers, can still be checked with lookup after a window is retired.
std::vector<HWND> handles_of(const std::vector<Window*>& windows) {
    std::vector<HWND> handles;
    handles.reserve(windows.size());
    for (const Window* w : windows) handles.push_back(w->handle);
    return handles;
}

Window* top_level_of(Window* w) {
    while (w && w->is_child()) w = w->parent;
    return w;
}

bool is_descendant(const Window* ancestor, const Window* w) {
    for (; w; w = w->is_child() ? w->parent : nullptr)
        if (w == ancestor) return true;
    return false;
}

// A null window gives true, so callers test for null first.
bool really_visible(const Window* w) {
    for (; w; w = w->is_child() ? w->parent : nullptr)
        if (!w->visible()) return false;
    return true;
}

bool really_enabled(const Window* w) {
    for (; w; w = w->is_child() ? w->parent : nullptr)
        if (!w->enabled()) return false;
    return true;
}

RECT client_rect(const Window* w) {
    LONG width = w->rect.right - w->rect.left;
    LONG height = w->rect.bottom - w->rect.top;
    if (!w->is_child()) {
        width -= 2 * frame_width();
        // With a frame of 2, a caption of 20 and a menu of 18, a 100 by 50 window leaves 96 by 8.
        height -= caption_height() + 2 * frame_width() + (w->menu ? menu_bar_height() : 0);
    }
    return RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

POINT client_origin(const Window* w) {
    if (!w->is_child()) return POINT{0, w->menu ? menu_bar_height() : 0};
    POINT p = client_origin(w->parent);
    return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

// Takes x and y in w's client coordinates. Where children overlap, the first in the list wins; if
// none is hit, w itself is returned.
Window* child_at(Window* w, int x, int y) {
    for (Window* c : w->children) {
        if (!c->visible()) continue;
        if (x >= c->rect.left && x < c->rect.right && y >= c->rect.top && y < c->rect.bottom)
            return child_at(c, x - c->rect.left, y - c->rect.top);
    }
    return w;
}

}  // namespace orv::user
