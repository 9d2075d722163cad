// IsDialogMessageA: keyboard navigation among the controls of a window.
//
// Tab and Shift+Tab move the focus among the enabled, visible WS_TABSTOP
// children in creation order, wrapping. Arrow keys, unless the focused
// control wants them, do the same within the focused control's group (from
// a WS_GROUP child up to the next one; without WS_GROUP all children form
// one group), also among tab stops only, so that they never strand the
// focus on a control that keeps the arrows for itself. Esc sends the window
// WM_COMMAND with IDCANCEL, code 0 and no control handle. Enter clicks the
// focused push button, else the first enabled default push button, else
// sends WM_COMMAND with IDOK, code 0 and no control handle. A mnemonic
// (Alt+letter, or the letter alone when the focused control does not want
// characters) clicks the first enabled visible button whose text marks that
// letter; the focus stays where it is. Everything else is translated and
// dispatched here, as the caller would have done.
#include <algorithm>
#include <vector>

#include "platform/user/control_label.h"
#include "platform/user/input.h"
#include "platform/user/text_util.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace orv::user {

namespace {

bool usable(const Window* c) { return c->visible() && c->enabled(); }

bool is_button(const Window* c) { return c->cls && equal_ignore_case(c->cls->name, "button"); }

LRESULT dialog_code(HWND control, MSG* msg) {
    return control ? SendMessageA(control, WM_GETDLGCODE, 0, LPARAM(msg)) : 0;
}

// The direct child of `dlg` that holds `w`, or nullptr.
Window* child_holding(Window* dlg, Window* w) {
    for (; w && w->is_child(); w = w->parent)
        if (w->parent == dlg) return w;
    return nullptr;
}

// Children of `dlg` from the group of `from`: all of them without WS_GROUP.
std::vector<Window*> group_of(Window* dlg, Window* from) {
    std::vector<Window*> group;
    for (Window* c : dlg->children) {
        if ((c->style & WS_GROUP) && !group.empty()) {
            bool from_seen = from && std::find(group.begin(), group.end(), from) != group.end();
            if (from_seen) break;
            group.clear();
        }
        group.push_back(c);
    }
    return group;
}

// The next (or previous) usable tab stop among `list` after `from`, wrapping.
Window* next_tab_stop(const std::vector<Window*>& list, Window* from, bool backward) {
    int n = int(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (list[size_t(i)] == from) at = i;
    if (at < 0) at = backward ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        int i = ((at + (backward ? -step : step)) % n + n) % n;
        Window* c = list[size_t(i)];
        if (usable(c) && (c->style & WS_TABSTOP)) return c;
    }
    return nullptr;
}

void move_focus(Window* dlg, Window* focus_child, bool backward, bool within_group) {
    std::vector<Window*> list = within_group ? group_of(dlg, focus_child) : dlg->children;
    if (Window* next = next_tab_stop(list, focus_child, backward)) SetFocus(next->handle);
}

bool is_push_button(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

Window* find_button(Window* dlg, bool (*match)(Window*, char), char key) {
    for (Window* c : dlg->children) {
        if (usable(c) && is_button(c) && match(c, key)) return c;
        if (Window* inner = find_button(c, match, key)) return inner;
    }
    return nullptr;
}

bool has_mnemonic(Window* c, char key) { return parse_label(c->text).mnemonic == key; }
bool is_default_button(Window* c, char) { return (c->style & 0x0F) == BS_DEFPUSHBUTTON; }

bool click_mnemonic(Window* dlg, WPARAM ch) {
    if (ch < 0x21 || ch > 0x7E) return false;
    Window* button = find_button(dlg, has_mnemonic, ascii_lower(char(ch)));
    if (button) SendMessageA(button->handle, BM_CLICK, 0, 0);
    return button != nullptr;
}

void send_command(Window* dlg, int id) { SendMessageA(dlg->handle, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void press_enter(Window* dlg, HWND focus, LRESULT code) {
    if (focus && is_push_button(code)) {
        SendMessageA(focus, BM_CLICK, 0, 0);
    } else if (Window* def = find_button(dlg, is_default_button, 0)) {
        SendMessageA(def->handle, BM_CLICK, 0, 0);
    } else {
        send_command(dlg, IDOK);
    }
}

bool is_arrow(WPARAM vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN; }

// Handles a navigation key; false when it is left to the focused control.
bool navigation_key(Window* dlg, HWND focus, WPARAM vk, LRESULT code) {
    if (code & DLGC_WANTALLKEYS) return false;
    Window* focus_child = child_holding(dlg, lookup(focus));
    switch (vk) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        move_focus(dlg, focus_child, key_down(VK_SHIFT), false);
        return true;
    case VK_ESCAPE: send_command(dlg, IDCANCEL); return true;
    case VK_RETURN: press_enter(dlg, focus, code); return true;
    default:
        if (!is_arrow(vk) || (code & DLGC_WANTARROWS)) return false;
        move_focus(dlg, focus_child, vk == VK_LEFT || vk == VK_UP, true);
        return true;
    }
}

bool handle(Window* dlg, MSG* msg) {
    HWND focus = GetFocus();
    if (focus && !is_descendant(dlg, lookup(focus))) focus = nullptr;
    switch (msg->message) {
    case WM_KEYDOWN: return navigation_key(dlg, focus, msg->wParam, dialog_code(focus, msg));
    case WM_CHAR:
        if (dialog_code(focus, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
        return click_mnemonic(dlg, msg->wParam);
    case WM_SYSCHAR: return click_mnemonic(dlg, msg->wParam);
    default: return false;
    }
}

}  // namespace

}  // namespace orv::user

BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg) {
    using namespace orv::user;
    Window* dlg = lookup(hDlg);
    if (!dlg || !lpMsg || !is_descendant(dlg, lookup(lpMsg->hwnd))) return FALSE;
    MSG msg = *lpMsg;
    if (handle(dlg, &msg)) return TRUE;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return TRUE;
}
