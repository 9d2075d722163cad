/*
 * Works out kinds, positions, labels and menus from the window structures at each call and keeps
 * nothing in between. Placement rests on client_on_screen; label_above subtracts two of its
 * results to bring a control into the client coordinates that painted runs use.
 */
#include "platform/a11y/window_parts.h"

#include <climits>

#include "platform/user/metrics.h"
#include "platform/user/window_class.h"

namespace orv::a11y {

WindowKind kind_of(const user::Window* w) {
    // The conditional makes a temporary string, which the reference keeps alive to the end of the
    // function. A window without a class gets an empty name and is told apart by is_child alone.
    const std::string& name = w->cls ? w->cls->name : std::string();
    if (name == "button") return WindowKind::Button;
    if (name == "listbox") return WindowKind::List;
    if (name == "#messagebox") return WindowKind::MessageBox;
    if (name == "#helpviewer") return WindowKind::Help;
    if (name == "OrvellineVideo") return WindowKind::Video;
    return w->is_child() ? WindowKind::Other : WindowKind::Main;
}

RECT offset(RECT r, POINT by) { return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

POINT offset_point(POINT p, POINT by) { return POINT{p.x + by.x, p.y + by.y}; }

POINT client_on_screen(const user::Window* w) {
    const user::Window* top = user::top_level_of(const_cast<user::Window*>(w));
    // A top-level window at (100, 50) with frame 4 and caption 20 has its surface at (104, 74).
    POINT surface{top->rect.left + user::frame_width(), top->rect.top + user::caption_height() + user::frame_width()};
    POINT client = user::client_origin(w);
    return POINT{surface.x + client.x, surface.y + client.y};
}

std::string label_above(const user::Window* control) {
    const user::Window* top = user::top_level_of(const_cast<user::Window*>(control));
    POINT control_at = client_on_screen(control), top_at = client_on_screen(top);
    RECT r = offset(client_rect(control), POINT{control_at.x - top_at.x, control_at.y - top_at.y});
    const PaintedText* best = nullptr;
    LONG best_gap = LONG_MAX;
    for (const PaintedText& t : painted_text_of(top->handle)) {
        LONG bottom = t.at.y + t.size.cy, right = t.at.x + t.size.cx;
        // A run may reach two pixels into the control: with r.top 40, a bottom of 42 still counts
        // and 43 does not.
        if (bottom > r.top + 2 || right <= r.left || t.at.x >= r.right) continue;
        // Being strict, this keeps the earlier run when two gaps are equal.
        if (r.top - bottom < best_gap) {
            best_gap = r.top - bottom;
            best = &t;
        }
    }
    return best ? best->text : std::string();
}

user::Menu* menu_bar_of(const user::Window* top) {
    user::Menu* bar = top->is_child() ? nullptr : user::lookup_menu(top->menu);
    return bar && !bar->items.empty() ? bar : nullptr;
}

user::Menu* popup_of(const user::Window* top, int index) {
    user::Menu* bar = menu_bar_of(top);
    if (!bar || index < 0 || size_t(index) >= bar->items.size()) return nullptr;
    return user::lookup_menu(bar->items[size_t(index)].popup);
}

}  // namespace orv::a11y
