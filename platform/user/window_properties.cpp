// Reading and changing a window's visibility, state, text and fields.
#include "platform/display/driver.h"
#include "platform/user/focus.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

using namespace orv::user;

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    Window* w = lookup(hWnd);
    if (!w) return FALSE;
    BOOL was_visible = w->visible();
    bool show = nCmdShow != SW_HIDE;
    // Only a real change goes further. Every command but SW_HIDE counts as showing, so one sent to
    // a visible window does nothing here.
    if (show == bool(was_visible)) return was_visible;
    if (show) {
        w->style |= WS_VISIBLE;
        invalidate_tree(w, TRUE);
        if (!w->is_child()) {
            mark_nonclient_dirty(w);
            orv::display::driver().show(w->native, true);
        }
    } else {
        w->style &= ~DWORD(WS_VISIBLE);
        forget_focus(w);
        if (w->is_child()) {
            // A child shares its parent's surface, so its old pixels stay until the parent draws
            // there. Its rect is already in the parent's client coordinates and can be passed on
            // as it is.
            InvalidateRect(w->parent->handle, &w->rect, TRUE);
        } else {
            orv::display::driver().show(w->native, false);
        }
    }
    return was_visible;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    Window* w = lookup(hWnd);
    if (!w || w->is_child()) return FALSE;
    orv::display::driver().raise(w->native);
    return TRUE;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
    Window* w = lookup(hWnd);
    // Asks for the ancestors as well, unlike ShowWindow, whose result reflects the window's own
    // style bit.
    return w && really_visible(w);
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* w = lookup(hWnd);
    if (!w) return FALSE;
    BOOL was_disabled = !w->enabled();
    // Already in the wanted state: no WM_ENABLE is sent. The result tells whether the window was
    // disabled before, not whether the call succeeded.
    if (bool(bEnable) == !was_disabled) return was_disabled;
    if (bEnable) {
        w->style &= ~DWORD(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // The style bit is set first, so handlers that run as focus and capture are given up
        // already find the window disabled.
        if (is_descendant(w, lookup(GetFocus()))) SetFocus(nullptr);
        if (is_descendant(w, lookup(GetCapture()))) ReleaseCapture();
    }
    SendMessageA(hWnd, WM_ENABLE, WPARAM(bEnable ? TRUE : FALSE), 0);
    return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    Window* w = lookup(hWnd);
    // Looks at this window's own bit only: a child of a disabled parent still counts as enabled.
    return w && w->enabled();
}

HWND WINAPI GetParent(HWND hWnd) {
    Window* w = lookup(hWnd);
    // For a top-level window this is its owner, as `parent` holds either.
    return w && w->parent ? w->parent->handle : nullptr;
}

HMENU WINAPI GetMenu(HWND hWnd) {
    Window* w = lookup(hWnd);
    return w && !w->is_child() ? w->menu : nullptr;
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window* w = lookup(hDlg);
    if (!w) return nullptr;
    // Searches direct children only; of several with the same id, the one created first is found.
    for (Window* c : w->children)
        if (c->id == nIDDlgItem) return c->handle;
    return nullptr;
}

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    if (!lookup(hWnd)) return FALSE;
    // Sent as a message so that the window's own procedure handles the text; a null string goes
    // out as an empty one.
    return SendMessageA(hWnd, WM_SETTEXT, 0, LPARAM(lpString ? lpString : "")) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (!lookup(hWnd) || !lpString || nMaxCount <= 0) return 0;
    return int(SendMessageA(hWnd, WM_GETTEXT, WPARAM(nMaxCount), LPARAM(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd) {
    return lookup(hWnd) ? int(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex) {
    Window* w = lookup(hWnd);
    if (!w) return 0;
    switch (nIndex) {
    case GWL_WNDPROC: return LONG(w->proc);
    case GWL_HINSTANCE: return LONG(w->instance);
    case GWL_HWNDPARENT: return LONG(w->parent);
    case GWL_ID: return w->id;
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->ex_style);
    case GWL_USERDATA: return w->user_data;
    default: return 0;
    }
}

LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
    Window* w = lookup(hWnd);
    if (!w) return 0;
    // Read before the switch overwrites the field. A result of 0 can mean a refused call or a
    // previous value of 0.
    LONG previous = GetWindowLongA(hWnd, nIndex);
    switch (nIndex) {
    case GWL_WNDPROC:
        // A null procedure is refused and the old one stays in place.
        if (!dwNewLong) return 0;
        w->proc = WNDPROC(dwNewLong);
        break;
    case GWL_ID: w->id = int(dwNewLong); break;
    // Stores the bits and nothing more: setting WS_VISIBLE here neither invalidates the window nor
    // shows the native one, as ShowWindow does.
    case GWL_STYLE: w->style = DWORD(dwNewLong); break;
    case GWL_EXSTYLE: w->ex_style = DWORD(dwNewLong); break;
    case GWL_USERDATA: w->user_data = dwNewLong; break;
    default: return 0;
    }
    return previous;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    Window* w = lookup(hWnd);
    if (!w || !lpRect) return FALSE;
    *lpRect = client_rect(w);
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    Window* w = lookup(hWnd);
    if (!w || !lpRect) return FALSE;
    RECT r = w->rect;
    // A top-level rect is in screen coordinates already, so the loop runs for children only and
    // adds the client origin of each ancestor. With a frame of 4, a caption of 20 and a menu bar
    // of 18, a child at (10,10) in a top-level window at (100,100) lands at (114,152).
    for (Window* p = w->is_child() ? w->parent : nullptr; p; p = p->is_child() ? p->parent : nullptr) {
        POINT o = p->is_child() ? POINT{p->rect.left, p->rect.top}
                                : POINT{p->rect.left + frame_width(),
                                        p->rect.top + caption_height() + frame_width() +
                                            (p->menu ? menu_bar_height() : 0)};
        r = RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
    }
    *lpRect = r;
    return TRUE;
}
