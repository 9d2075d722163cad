// The "button" class: push buttons in the classic raised look.
//
// Drawing, from the outside in: a default button first gets a 1-pixel
// COLOR_WINDOWFRAME frame. Raised: an outer edge of COLOR_BTNHIGHLIGHT
// (top, left) and COLOR_3DDKSHADOW (bottom, right), an inner one of
// COLOR_3DLIGHT and COLOR_BTNSHADOW. Pushed: a COLOR_3DDKSHADOW frame, a
// COLOR_BTNSHADOW frame inside it, and the text one pixel down and right.
// The face is COLOR_BTNFACE; the text is centred in COLOR_BTNTEXT, or
// embossed (COLOR_BTNHIGHLIGHT one pixel down-right under COLOR_GRAYTEXT)
// when the button itself is disabled (a disabled parent blocks its input
// only). The focus shows as a dotted frame 3 pixels inside.
#include "platform/controls/control_canvas.h"
#include "platform/controls/control_state.h"
#include "platform/controls/controls.h"
#include "platform/user/control_label.h"
#include "platform/user/window.h"

namespace orv::controls {

using namespace user;

namespace {

struct ButtonState : ControlState {
    bool pushed = false;
    bool tracking_mouse = false;  // left button went down inside and is held
    bool space_held = false;
};

ButtonState& state_of(Window* w) { return control_state<ButtonState>(w); }

bool is_default(const Window* w) { return (w->style & 0x0F) == BS_DEFPUSHBUTTON; }

void set_pushed(Window* w, bool pushed) {
    ButtonState& s = state_of(w);
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    InvalidateRect(w->handle, nullptr, FALSE);
}

// Tells the parent; the handler may destroy the button, so nothing of it is
// touched afterwards.
void notify_clicked(Window* w) {
    HWND parent = GetParent(w->handle);
    if (parent) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(w->id, BN_CLICKED), LPARAM(w->handle));
}

bool inside(const Window* w, LPARAM lp) {
    RECT r = client_rect(w);
    int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void cancel_press(Window* w) {
    ButtonState& s = state_of(w);
    bool had_capture = s.tracking_mouse;
    s.tracking_mouse = s.space_held = false;
    set_pushed(w, false);
    if (had_capture && GetCapture() == w->handle) ReleaseCapture();
}

void draw_label(ControlCanvas& c, const RECT& box, const ControlLabel& label, int dx, int color) {
    const gdi::Font& font = c.font();
    int width = font.text_width(label.text);
    int x = box.left + (box.right - box.left - width) / 2 + dx;
    int y = box.top + (box.bottom - box.top - font.height()) / 2 + dx;
    c.text(box, x, y, label.text, color);
    if (label.underline_len == 0) return;
    std::string_view text = label.text;
    int from = x + font.text_width(text.substr(0, label.underline_at));
    int to = x + font.text_width(text.substr(0, label.underline_at + label.underline_len));
    int line = y + int(font.metrics().tmAscent) + 1;
    RECT underline = gdi::rect_intersect(RECT{from, line, to, line + 1}, box);
    c.fill(underline, color);
}

void paint(Window* w) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w->handle, &ps);
    ControlCanvas c(dc);
    const ButtonState& s = state_of(w);
    RECT r = client_rect(w);
    if (is_default(w)) {
        c.frame(r, COLOR_WINDOWFRAME);
        r = inset(r, 1);
    }
    if (s.pushed) {
        c.frame(r, COLOR_3DDKSHADOW);
        c.frame(inset(r, 1), COLOR_BTNSHADOW);
    } else {
        c.edge(r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
        c.edge(inset(r, 1), COLOR_3DLIGHT, COLOR_BTNSHADOW);
    }
    RECT face = inset(r, 2);
    c.fill(face, COLOR_BTNFACE);
    ControlLabel label = parse_label(w->text);
    int shift = s.pushed ? 1 : 0;
    if (w->enabled()) {
        draw_label(c, face, label, shift, COLOR_BTNTEXT);
    } else {
        draw_label(c, face, label, shift + 1, COLOR_BTNHIGHLIGHT);
        draw_label(c, face, label, shift, COLOR_GRAYTEXT);
    }
    if (GetFocus() == w->handle) c.dotted_frame(inset(r, 3), COLOR_BTNTEXT);
    EndPaint(w->handle, &ps);
}

void mouse_down(Window* w) {
    HWND hwnd = w->handle;
    SetFocus(hwnd);
    if (!lookup(hwnd) || !really_enabled(w)) return;
    state_of(w).tracking_mouse = true;
    SetCapture(w->handle);
    set_pushed(w, true);
}

void mouse_up(Window* w, LPARAM lp) {
    ButtonState& s = state_of(w);
    if (!s.tracking_mouse) return;
    bool click = inside(w, lp);
    cancel_press(w);
    if (click) notify_clicked(w);
}

void key_down(Window* w, WPARAM vk) {
    if (vk != VK_SPACE || !really_enabled(w)) return;
    state_of(w).space_held = true;
    set_pushed(w, true);
}

void key_up(Window* w, WPARAM vk) {
    ButtonState& s = state_of(w);
    if (vk != VK_SPACE || !s.space_held) return;
    bool click = s.pushed;
    cancel_press(w);
    if (click) notify_clicked(w);
}

LRESULT state_bits(Window* w) {
    LRESULT bits = state_of(w).pushed ? BST_PUSHED : 0;
    return GetFocus() == w->handle ? bits | BST_FOCUS : bits;
}

}  // namespace

LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    Window* w = lookup(hwnd);
    if (!w) return 0;
    if (auto answer = common_control_message<ButtonState>(w, message, paint)) return *answer;
    switch (message) {
    case WM_GETDLGCODE: return DLGC_BUTTON | (is_default(w) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_LBUTTONDOWN: mouse_down(w); return 0;
    case WM_MOUSEMOVE:
        if (state_of(w).tracking_mouse) set_pushed(w, inside(w, lp));
        return 0;
    case WM_LBUTTONUP: mouse_up(w, lp); return 0;
    case WM_CAPTURECHANGED:
        if (LPARAM(w->handle) != lp && state_of(w).tracking_mouse) {
            state_of(w).tracking_mouse = false;
            set_pushed(w, false);
        }
        return 0;
    case WM_KEYDOWN: key_down(w, wp); return DefWindowProcA(hwnd, message, wp, lp);
    case WM_KEYUP: key_up(w, wp); return 0;
    case WM_SETFOCUS: InvalidateRect(w->handle, nullptr, FALSE); return 0;
    case WM_KILLFOCUS:
        cancel_press(w);
        InvalidateRect(w->handle, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        if (!wp) cancel_press(w);
        InvalidateRect(w->handle, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, message, wp, lp);
        InvalidateRect(w->handle, nullptr, FALSE);
        return r;
    }
    case BM_CLICK:
        if (really_enabled(w)) notify_clicked(w);
        return 0;
    case BM_GETSTATE: return state_bits(w);
    case BM_SETSTATE: set_pushed(w, wp != 0); return 0;
    default: return DefWindowProcA(hwnd, message, wp, lp);
    }
}

}  // namespace orv::controls
