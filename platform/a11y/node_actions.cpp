/*
 * Turns requests on accessible objects into the messages that a user's input would cause. Requests
 * are first checked against the window as it is now, and a refused one returns false. Commands are
 * posted, so their handlers run after the call has returned, while a list's selection is set at
 * once by a sent message and only its notice is posted.
 */
#include "platform/a11y/node_actions.h"

#include <algorithm>
#include <cmath>

#include "platform/a11y/media_values.h"
#include "platform/a11y/node_answers.h"
#include "platform/bus/media_request.h"
#include "platform/a11y/window_parts.h"
#include "platform/menus/menu_layout.h"

namespace orv::a11y {

namespace {

using user::Window;
using Kind = Node::Kind;

// The id goes in the low word and the notification code in the high one; a menu command has code 0
// and no sender.
void post_command(HWND to, int id, WORD code, HWND from) {
    PostMessageA(to, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(from));
}

bool click_button(const Window* w) {
    if (!user::really_enabled(w) || !user::really_visible(w)) return false;
    post_command(w->parent->handle, w->id, BN_CLICKED, w->handle);
    return true;
}

// For a MenuItem, n.index picks the popup and n.item the entry in it; for a Menu, n.index picks an
// entry of the bar itself. The node must exist, since neither index is checked here.
bool choose_menu_command(const Node& n) {
    Window* top = user::lookup(n.window);
    const user::Menu* menu = n.kind == Kind::MenuItem ? popup_of(top, n.index) : menu_bar_of(top);
    const user::Menu::Item& item = menu->items[size_t(n.kind == Kind::MenuItem ? n.item : n.index)];
    if (!user::really_enabled(top) || item.popup || !menus::popup_item_choosable(item)) return false;
    post_command(top->handle, int(item.id), 0, nullptr);
    return true;
}

bool notifies(const Window* list) { return (list->style & LBS_NOTIFY) != 0; }

}  // namespace

bool set_node_value(const Node& n, double value) {
    // NaN would pass through clamp and leave lround without a defined result.
    if (n.kind != Kind::Volume || !node_exists(n) || std::isnan(value)) return false;
    // Past an end only one click more: the one the button there refuses with its box.
    const int levels = media_state().nLevels;
    // With 10 levels, 3.6 gives 4, 42 gives 11 and -5 gives 0.
    const int level = int(std::lround(std::clamp(value, 0.0, double(levels + 1))));
    return bus::post_media_command(MCC_VOLUME_LEVEL, WORD(level));
}

bool select_in_list(const Node& list, int index, bool selected) {
    const Window* w = list.kind == Kind::Window ? user::lookup(list.window) : nullptr;
    if (!w || kind_of(w) != WindowKind::List || !user::really_enabled(w)) return false;
    if (index < 0 || index >= child_count(list)) return false;
    const LRESULT now = SendMessageA(w->handle, LB_GETCURSEL, 0, 0);
    const int wanted = selected ? index : -1;
    // Deselecting an entry that is not selected must leave the other entry's selection alone, and
    // counts as done.
    if (!selected && now != index) return true;
    if (now == wanted) return true;
    // LB_SETCURSEL sends no notice itself, so the parent is told by the post below; -1 clears the
    // selection.
    SendMessageA(w->handle, LB_SETCURSEL, WPARAM(wanted), 0);
    if (notifies(w)) post_command(w->parent->handle, w->id, LBN_SELCHANGE, w->handle);
    return true;
}

bool act_on_node(const Node& n, int action) {
    if (!node_exists(n)) return false;
    switch (n.kind) {
    case Kind::Window: {
        const Window* w = user::lookup(n.window);
        return action == 0 && kind_of(w) == WindowKind::Button && click_button(w);
    }
    case Kind::ListEntry: {
        const Node list{Kind::Window, n.window, 0, 0};
        // Selecting first puts the selection notice, if one is due, ahead of the double click in
        // the queue.
        if (action < 0 || action > 1 || !select_in_list(list, n.index, true)) return false;
        const Window* w = user::lookup(n.window);
        if (action == 1 && notifies(w)) post_command(w->parent->handle, w->id, LBN_DBLCLK, w->handle);
        return true;
    }
    case Kind::Menu:
    case Kind::MenuItem: return action == 0 && choose_menu_command(n);
    default: return false;
    }
}

bool focus_node(const Node& n) {
    if (n.kind != Kind::Window || !node_exists(n)) return false;
    Window* w = user::lookup(n.window);
    if (!w->is_child()) return SetForegroundWindow(w->handle);
    if (!user::really_enabled(w) || !user::really_visible(w)) return false;
    SetFocus(w->handle);
    // The focus is read back because a window may pass it on while handling the change.
    return GetFocus() == w->handle;
}

}  // namespace orv::a11y
