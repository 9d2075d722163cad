/*
 * Two observers, installed and removed together, feed one map from window handle to text runs.
 * When a paint starts, runs that begin in its update rectangle are dropped; each draw then adds a
 * run or replaces the one at the same point. Readers get a reference into the map, so a later
 * paint changes or empties what they hold.
 */
#include "platform/a11y/painted_text.h"

#include <algorithm>
#include <map>

#include "platform/gdi/text_observer.h"
#include "platform/user/paint_observer.h"
#include "platform/user/window.h"

namespace orv::a11y {

namespace {

std::map<HWND, std::vector<PaintedText>>& texts() {
    static std::map<HWND, std::vector<PaintedText>> t;
    return t;
}

// Right and bottom edges are outside: with left 0 and right 10, x = 10 is not inside.
bool inside(POINT p, const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

user::Window* painting_top_level(HWND hwnd) {
    user::Window* w = user::lookup(hwnd);
    return w && !w->is_child() ? w : nullptr;
}

// What the paint covers is painted anew: what lay there and is not drawn again is gone.
void paint_begins(HWND hwnd, const RECT& update) {
    if (!painting_top_level(hwnd)) return;
    // Entries of windows that no longer exist go here, at the next paint of a top-level window.
    std::erase_if(texts(), [](const auto& entry) { return !user::lookup(entry.first); });
    std::vector<PaintedText>& runs = texts()[hwnd];
    std::erase_if(runs, [&](const PaintedText& t) { return inside(t.at, update); });
}

void text_drawn(HWND hwnd, POINT at, std::string_view text, SIZE size) {
    if (!painting_top_level(hwnd) || text.empty()) return;
    std::vector<PaintedText>& runs = texts()[hwnd];
    auto same_place =
        std::find_if(runs.begin(), runs.end(), [&](const PaintedText& t) { return t.at.x == at.x && t.at.y == at.y; });
    if (same_place != runs.end()) {
        // A run drawn again at its old point keeps its place in the list.
        same_place->text = text;
        same_place->size = size;
    } else {
        runs.push_back(PaintedText{at, size, std::string(text)});
    }
}

}  // namespace

void watch_painted_text(bool on) {
    gdi::set_text_observer(on ? text_drawn : nullptr);
    user::set_paint_observer(on ? paint_begins : nullptr);
    if (!on) texts().clear();
}

const std::vector<PaintedText>& painted_text_of(HWND top) {
    static const std::vector<PaintedText> none;
    auto it = texts().find(top);
    return it == texts().end() ? none : it->second;
}

}  // namespace orv::a11y
