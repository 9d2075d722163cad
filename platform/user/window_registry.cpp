#include <algorithm>
#include <new>
#include <unordered_set>

#include "platform/user/metrics.h"
#include "platform/user/window.h"

namespace orv::user {

namespace {

std::unordered_set<Window*>& live() {
    static std::unordered_set<Window*> set;
    return set;
}

std::vector<Window*>& tops() {
    static std::vector<Window*> list;
    return list;
}

// Storage of destroyed windows, never handed out again; kept past the
// program's end like the storage itself.
std::vector<void*>& retired() {
    static auto* storage = new std::vector<void*>;
    return *storage;
}

}  // namespace

Window* lookup(HWND hwnd) {
    if (!hwnd) return nullptr;
    return live().count(hwnd) ? hwnd : nullptr;
}

void register_window(Window* w) {
    live().insert(w);
    if (!w->is_child()) tops().push_back(w);
}

Window* make_window() { return new (::operator new(sizeof(Window))) Window; }

void retire_window(Window* w) {
    live().erase(w);
    auto& t = tops();
    t.erase(std::remove(t.begin(), t.end(), w), t.end());
    w->~Window();
    retired().push_back(w);
}

const std::vector<Window*>& top_level_windows() { return tops(); }

Window* top_level_of(Window* w) {
    while (w && w->is_child()) w = w->parent;
    return w;
}

bool is_descendant(const Window* ancestor, const Window* w) {
    for (; w; w = w->is_child() ? w->parent : nullptr)
        if (w == ancestor) return true;
    return false;
}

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
        height -= caption_height() + 2 * frame_width() + (w->menu ? menu_bar_height() : 0);
    }
    return RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

POINT client_origin(const Window* w) {
    if (!w->is_child()) return POINT{0, w->menu ? menu_bar_height() : 0};
    POINT p = client_origin(w->parent);
    return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

Window* child_at(Window* w, int x, int y) {
    for (HWND c : w->children) {
        if (!c->visible()) continue;
        if (x >= c->rect.left && x < c->rect.right && y >= c->rect.top && y < c->rect.bottom)
            return child_at(c, x - c->rect.left, y - c->rect.top);
    }
    return w;
}

}  // namespace orv::user
