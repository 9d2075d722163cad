// What a window does with the messages its own procedure leaves alone.
#include "platform/display/driver.h"
#include "platform/gdi/dc.h"
#include "platform/user/nonclient.h"
#include "platform/user/text_util.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

using namespace orv::user;

namespace {

// Returns 1 once the background is filled, or 0 when the class has no brush and nothing was drawn.
LRESULT erase_background(Window* w, HDC dc) {
    HBRUSH brush = w->cls->background;
    if (!brush) return 0;
    RECT r = client_rect(w);
    FillRect(dc, &r, brush);
    return 1;
}

// Null text is stored as empty. Only a top-level window with a native counterpart passes its title
// on to the driver.
LRESULT set_text(Window* w, LPCSTR text) {
    w->text = text ? text : "";
    if (!w->is_child() && w->native) orv::display::driver().set_title(w->native, w->text);
    return TRUE;
}

// Keyboard access to the menu bar of the window's top-level window.
LRESULT menu_key(Window* w, char mnemonic) {
    // The key may have reached a child, but the bar belongs to the top-level window. Without a
    // menu, or while that window is disabled, nothing is tracked.
    Window* top = top_level_of(w);
    if (!top->menu || !really_enabled(top)) return 0;
    track_menu_bar_keyboard(top, mnemonic);
    return 0;
}

bool g_alt_alone = false;  // Alt went down and nothing else followed yet

// A key of the keyboard's media keys becomes the command it stands for.
LRESULT app_command_key(HWND hwnd, WPARAM vk) {
    static constexpr struct {
        WPARAM vk;
        short command;
    } kKeys[] = {
        {VK_MEDIA_PLAY_PAUSE, APPCOMMAND_MEDIA_PLAY_PAUSE},
        {VK_MEDIA_STOP, APPCOMMAND_MEDIA_STOP},
        {VK_MEDIA_NEXT_TRACK, APPCOMMAND_MEDIA_NEXTTRACK},
        {VK_MEDIA_PREV_TRACK, APPCOMMAND_MEDIA_PREVIOUSTRACK},
    };
    // wParam names the window that got the key and stays the same as the command climbs through
    // parents. The command sits in the high word of lParam.
    for (const auto& key : kKeys)
        if (key.vk == vk) SendMessageA(hwnd, WM_APPCOMMAND, WPARAM(hwnd), MAKELPARAM(0, key.command | FAPPCOMMAND_KEY));
    return 0;
}

}  // namespace

// Several cases send a further message instead of acting at once, so the window's own procedure
// can step in: SC_CLOSE becomes WM_CLOSE, and only when that is left alone too is the window
// destroyed.
LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = lookup(hWnd);
    if (!w) return 0;
    switch (Msg) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for the system and masked off before
        // comparing: 0xF063 still counts as SC_CLOSE, 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hWnd, WM_CLOSE, 0, 0);
        if ((wParam & 0xFFF0) == SC_KEYMENU) return menu_key(w, char(lParam));
        return 0;
    case WM_ERASEBKGND: return erase_background(w, HDC(wParam));
    // The empty paint validates the update region; otherwise WM_PAINT would keep coming back.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETTEXT: return set_text(w, LPCSTR(lParam));
    case WM_GETTEXT: return copy_bounded(w->text, LPSTR(lParam), size_t(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_NCLBUTTONDOWN:
        if (wParam == HTMENU && !w->is_child() && w->menu)
            track_menu_bar_mouse(w, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_KEYDOWN: return app_command_key(hWnd, wParam);
    case WM_APPCOMMAND:
        // A command a child leaves alone goes up to its parent.
        if (w->is_child() && w->parent) return SendMessageA(w->parent->handle, Msg, wParam, lParam);
        return FALSE;
    case WM_SYSKEYDOWN:
        // Each system key rewrites the flag, so in Alt down, F down, Alt up the F clears it and
        // the release leaves the menu bar alone.
        g_alt_alone = wParam == VK_MENU;
        if (wParam == VK_F10) return SendMessageA(top_level_of(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSKEYUP:
        if (wParam == VK_MENU && g_alt_alone) {
            g_alt_alone = false;
            // An lParam of 0 means no mnemonic was typed.
            return SendMessageA(top_level_of(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        g_alt_alone = false;
        return 0;
    case WM_SYSCHAR:
        g_alt_alone = false;
        if (wParam == ' ') return 0;
        // Lower-cased because menu mnemonics are kept that way: Alt+Shift+F arrives as 'F' and
        // must match the 'f' of "&File".
        return SendMessageA(top_level_of(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(ascii_lower(char(wParam))));
    default: return 0;
    }
}
