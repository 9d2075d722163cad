/*
 * Turns driver events into messages in an input queue of its own, apart from the posted messages,
 * and pop_input takes them out oldest first. handle_event offers the event to the filter, finds
 * the top-level window and then takes the mouse, key or close path. Drops and exposes bypass this
 * queue: they go to deliver_drop and mark_dirty. The key table in the shared state is updated as
 * key events are translated; mouse messages, key flags and GetKeyState read it.
 */
#include "platform/user/input.h"

#include <cstdlib>
#include <deque>

#include "platform/user/drop_files.h"
#include "platform/user/message_queue.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/top_level.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace orv::user {

namespace {

constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

// The press that a following one may complete to a double click; `at` is in client coordinates of
// the window pressed.
struct LastPress {
    HWND hwnd = nullptr;
    int button = 0;
    DWORD time = 0;
    POINT at{};
};

struct InputState {
    std::deque<MSG> queue;
    InputFilter filter;
    LastPress last_press;
    bool keys[256] = {};
};

InputState& state() {
    static InputState s;
    return s;
}

void push(const Window* w, UINT message, WPARAM wp, LPARAM lp, POINT pt) {
    MSG m{w->handle, message, wp, lp, message_time(), pt};
    state().queue.push_back(m);
}

WPARAM mouse_key_state() {
    WPARAM s = 0;
    if (key_down(VK_SHIFT)) s |= MK_SHIFT;
    if (key_down(VK_CONTROL)) s |= MK_CONTROL;
    return s;
}

// Button 1 is left and any other is right; the caller lets just 1 and 3 through. A release returns
// before the remembered press is touched, so it does not break a double click.
UINT mouse_message(const display::Event& e, const Window* target, POINT at) {
    bool left = e.button == 1;
    if (e.kind == display::Event::Kind::MouseUp) return left ? WM_LBUTTONUP : WM_RBUTTONUP;
    LastPress& last = state().last_press;
    DWORD now = message_time();
    // With a first press at 1000 ms on (10,10), one at 1400 ms on (13,8) is a double click, but
    // one on (15,10) is not, being 5 pixels away. The unsigned time difference stays right when
    // the clock wraps.
    bool dbl = (target->cls->style & CS_DBLCLKS) && last.hwnd == target->handle && last.button == e.button &&
               now - last.time <= kDoubleClickMs && std::abs(int(at.x - last.at.x)) <= kDoubleClickDistance &&
               std::abs(int(at.y - last.at.y)) <= kDoubleClickDistance;
    // A double click clears the memory, so a third quick press counts as a first one again.
    last = dbl ? LastPress{} : LastPress{target->handle, e.button, now, at};
    if (left) return dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    return dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
}

// The window under a client point of `top`, with the point in its client
// coordinates; mouse capture takes everything.
Window* mouse_target(Window* top, POINT client, POINT& local) {
    Window* target = lookup(GetCapture());
    if (!target) target = child_at(top, int(client.x), int(client.y));
    POINT top_origin = client_origin(top);
    POINT origin = client_origin(target);
    // Converts through the common origin: with `top` at (0,40) and the target at (30,60), the
    // point (50,30) becomes (20,10).
    local = POINT{client.x + top_origin.x - origin.x, client.y + top_origin.y - origin.y};
    return target;
}

// A press on a window that a box holds brings the box up instead: the newest
// enabled window it owns is raised and takes the keyboard.
void bring_up_owned(const Window* top) {
    const auto& tops = top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const Window* w = *it;
        if (w->parent == top && w->native && w->visible() && w->enabled()) {
            display::driver().raise(w->native);
            return;
        }
    }
}

void handle_mouse(Window* top, const display::Event& e) {
    using K = display::Event::Kind;
    // Just the press brings the box up. Other events go on and are dropped below if their target
    // is disabled.
    if (e.kind == K::MouseDown && !top->enabled()) {
        bring_up_owned(top);
        return;
    }
    // Event points count from the top of the menu bar, client points from below it: with a bar of
    // 19, an event y of 25 is client y 6.
    int bar = top->menu ? menu_bar_height() : 0;
    // The outer rectangle includes caption and frame, so both are added. At scale 1, a window at
    // (100,100) and an event at (10,5) give (114,128).
    POINT screen{top->rect.left + frame_width() + e.x, top->rect.top + caption_height() + frame_width() + e.y};
    // While the mouse is captured, a press over the bar goes to the capturing window instead.
    // Otherwise the bar swallows presses of other buttons.
    if (e.kind == K::MouseDown && e.y < bar && !GetCapture()) {
        if (e.button == 1 && really_enabled(top))
            push(top, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(e.x, e.y), screen);
        return;
    }
    POINT local;
    Window* target = mouse_target(top, POINT{e.x, e.y - bar}, local);
    if (!really_enabled(target)) return;
    LPARAM lp = MAKELPARAM(local.x, local.y);
    switch (e.kind) {
    case K::MouseMove: push(target, WM_MOUSEMOVE, mouse_key_state(), lp, screen); break;
    case K::Wheel:
        // The wheel message carries screen coordinates in lParam, unlike the other mouse messages
        // here, which carry client ones.
        push(target, WM_MOUSEWHEEL, MAKEWPARAM(mouse_key_state(), e.wheel * WHEEL_DELTA),
             MAKELPARAM(screen.x, screen.y), screen);
        break;
    case K::MouseDown:
    case K::MouseUp:
        if (e.button == 1 || e.button == 3) push(target, mouse_message(e, target, local), mouse_key_state(), lp, screen);
        break;
    default: break;
    }
}

void handle_key(Window* top, const display::Event& e) {
    bool down = e.kind == display::Event::Kind::KeyDown;
    // Must be read before the table is updated: it becomes bit 30, which tells a repeated key-down
    // from the first.
    bool was_down = key_down(e.vk);
    set_key_down(e.vk, down);
    Window* target = lookup(GetFocus());
    // A focus window under another top-level window does not count; the key then goes to `top`
    // itself.
    if (!target || top_level_of(target) != top) target = top;
    // Alt makes a system key unless Ctrl is down too. The Alt key is also tested by its code,
    // because on its release the table already shows it up.
    bool sys = (key_down(VK_MENU) && !key_down(VK_CONTROL)) || e.vk == VK_F10 || e.vk == VK_MENU;
    // Repeat count 1, then bit 29 for Alt, 30 for a key that was down and 31 for a release.
    // Releasing a held key without Alt gives 0xC0000001.
    LPARAM lp = 1 | (key_down(VK_MENU) ? (1L << 29) : 0) | (was_down ? (1L << 30) : 0) | (down ? 0 : (1L << 31));
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    push(target, message, e.vk, lp, POINT{});
}

Window* first_visible_top_level() {
    for (Window* w : top_level_windows())
        if (w->visible()) return w;
    return nullptr;
}

}  // namespace

void handle_event(const display::Event& e) {
    using K = display::Event::Kind;
    // An event the filter takes goes no further, so handle_key does not record its key either; a
    // filter that takes keys must call set_key_down to keep the table right.
    if (state().filter && state().filter(e)) return;
    Window* top = from_native(e.window);
    switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp:
        // A key event without a known window goes by the focus, or to the first visible top-level
        // window when there is none.
        if (!top) top = lookup(GetFocus()) ? top_level_of(lookup(GetFocus())) : first_visible_top_level();
        if (top) handle_key(top, e);
        break;
    case K::MouseMove:
    case K::MouseDown:
    case K::MouseUp:
    case K::Wheel:
        if (top) handle_mouse(top, e);
        break;
    case K::Close:
        if (top && really_enabled(top)) push(top, WM_SYSCOMMAND, SC_CLOSE, 0, POINT{});
        break;
    case K::Destroyed:
        // As its close box, also while a modal box disables it: it cannot come back.
        if (top) push(top, WM_SYSCOMMAND, SC_CLOSE, 0, POINT{});
        break;
    case K::Quit:
        // As the main window's close box, even while a modal box disables it.
        if (!top_level_windows().empty()) push(top_level_windows().front(), WM_SYSCOMMAND, SC_CLOSE, 0, POINT{});
        break;
    case K::Drop: deliver_drop(top, e); break;
    case K::Expose:
        if (top && top->native) {
            const gdi::Surface& s = display::driver().surface(top->native);
            // The whole surface is marked, whatever part was exposed.
            mark_dirty(top, RECT{0, 0, s.width(), s.height()});
        }
        break;
    default: break;
    }
}

bool pop_input(MSG& msg) {
    if (state().queue.empty()) return false;
    msg = state().queue.front();
    state().queue.pop_front();
    return true;
}

bool input_pending() { return !state().queue.empty(); }

InputFilter set_input_filter(InputFilter filter) {
    // The old filter is handed back so that a nested tracker can restore it when done.
    InputFilter previous = std::move(state().filter);
    state().filter = std::move(filter);
    return previous;
}

void set_key_down(UINT vk, bool down) {
    if (vk < 256) state().keys[vk] = down;
}

bool key_down(UINT vk) { return vk < 256 && state().keys[vk]; }

}  // namespace orv::user

// Just the down bit is reported, no toggle state. A negative code becomes a large UINT and reads
// as up.
short WINAPI GetKeyState(int nVirtKey) { return orv::user::key_down(UINT(nVirtKey)) ? short(0x8000) : 0; }
