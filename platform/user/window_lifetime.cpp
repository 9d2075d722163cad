// Creating and destroying windows.
#include <algorithm>

#include "platform/display/driver.h"
#include "platform/user/focus.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"
#include "platform/user/top_level.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace orv::user {

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr int kDefaultPosition = 100;

// A window may be made as large as the work area, or 1288 x 1032 on a
// smaller screen.
MINMAXINFO default_limits() {
    const RECT area = display::driver().work_area();
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{1280, 1024};
    mmi.ptMaxPosition = POINT{0, 0};
    mmi.ptMinTrackSize = POINT{112, 27};
    mmi.ptMaxTrackSize = POINT{std::max<LONG>(1288, area.right - area.left), std::max<LONG>(1032, area.bottom - area.top)};
    return mmi;
}

// Outer size of a new top-level window: asked of the window, then held
// within the tracking limits it gives.
RECT top_level_rect(HWND hwnd, int x, int y, int width, int height) {
    // The default marker in x also replaces y, and in width also height.
    if (x == CW_USEDEFAULT) x = y = kDefaultPosition;
    if (width == CW_USEDEFAULT) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    MINMAXINFO mmi = default_limits();
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, LPARAM(&mmi));
    // The handler may set a maximum below its minimum, and clamp needs ordered bounds. The inner
    // max makes the minimum win: limits 200 and 150 give 200.
    width = std::clamp<LONG>(width, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
    height = std::clamp<LONG>(height, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    return RECT{x, y, x + width, y + height};
}

// Owned top-level windows are not in their owner's child list, so only children go further. The
// rectangle is already in the parent's client coordinates and can be invalidated as it is.
void detach_from_parent(Window* w) {
    if (!w->is_child() || !w->parent) return;
    auto& siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    if (w->visible()) InvalidateRect(w->parent->handle, &w->rect, TRUE);
}

// retire_window comes last because it frees `w`, which the other steps still read. A child has an
// id in place of a menu, so only top-level windows destroy one.
void free_window(Window* w) {
    forget_paint_state(w);
    detach_from_parent(w);
    destroy_native(w);
    if (!w->is_child() && w->menu) DestroyMenu(w->menu);
    retire_window(w);
}

void destroy_owned(Window* owner) {
    // Handles are gathered first, because DestroyWindow changes the list being walked. One that
    // has died by its turn is simply refused.
    std::vector<HWND> owned;
    for (Window* t : top_level_windows())
        if (t->parent == owner) owned.push_back(t->handle);
    for (HWND t : owned) DestroyWindow(t);
}

// WM_DESTROY goes from parent to children. The flag is set first, so a DestroyWindow call from
// within a handler returns at once instead of starting over.
void send_destroy(Window* w) {
    w->destroying = true;
    HWND hwnd = w->handle;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    if (!lookup(hwnd)) return;
    for (HWND c : handles_of(w->children))
        if (Window* child = lookup(c)) send_destroy(child);
}

// Runs from the children up, so each child can still reach its parent when it detaches. The handle
// is looked up again after every step that runs handlers, since one of them may have freed the
// window.
void finish_destroy(Window* w) {
    HWND hwnd = w->handle;
    for (HWND c : handles_of(w->children))
        if (Window* child = lookup(c)) finish_destroy(child);
    if (!lookup(hwnd)) return;
    kill_window_timers(hwnd);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    if (lookup(hwnd)) free_window(w);
}

}  // namespace

// Takes the newest window first and rereads the list on each pass, as one call may remove several.
void destroy_all_windows() {
    while (!top_level_windows().empty()) DestroyWindow(top_level_windows().back()->handle);
}

}  // namespace orv::user

using namespace orv::user;

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                            int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam) {
    const WindowClass* cls = lpClassName && !IS_INTRESOURCE(lpClassName) ? find_class(lpClassName) : nullptr;
    bool child = (dwStyle & WS_CHILD) != 0;
    Window* parent = lookup(hWndParent);
    // A child needs a live parent; a top-level window may have none, but an owner handle that is
    // given must be live.
    if (!cls || (child && !parent) || (hWndParent && !parent)) return nullptr;

    Window* w = make_window();
    HWND hwnd = w->handle;
    w->cls = cls;
    w->proc = cls->proc;
    w->instance = hInstance;
    w->text = lpWindowName ? lpWindowName : "";
    // Visibility is held back until creation has succeeded; ShowWindow below then sets it.
    w->style = dwStyle & ~DWORD(WS_VISIBLE);
    w->ex_style = dwExStyle;
    w->parent = parent;
    if (child) {
        // For a child the menu argument carries its id.
        w->id = int(INT_PTR(hMenu));
        w->rect = RECT{X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)};
    } else {
        w->menu = hMenu ? hMenu : (cls->menu_name.empty() ? nullptr : LoadMenuA(hInstance, cls->menu_name.c_str()));
    }
    if (child) {
        parent->children.push_back(w);
    } else {
        add_top_level(w);
        // The size query runs the window's procedure, which may destroy the window, so the handle
        // is checked before `w` is touched. The rectangle must be stored before create_native,
        // which derives the native size and position from it.
        RECT rect = top_level_rect(hwnd, X, Y, nWidth, nHeight);
        if (!lookup(hwnd)) return nullptr;
        w->rect = rect;
        create_native(w);
        apply_icon(w);
    }

    CREATESTRUCTA cs{lpParam, hInstance, hMenu, hWndParent, int(w->rect.bottom - w->rect.top),
                     int(w->rect.right - w->rect.left), int(w->rect.top), int(w->rect.left),
                     LONG(dwStyle), lpWindowName, lpClassName, dwExStyle};
    // WM_NCCREATE refuses with 0, WM_CREATE with -1, and the second is not sent after a refusal of
    // the first. Either way DestroyWindow takes down what was already built.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, LPARAM(&cs)) || SendMessageA(hwnd, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (lookup(hwnd) && (dwStyle & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
    return lookup(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    Window* w = lookup(hWnd);
    if (!w) return FALSE;
    if (w->destroying) return TRUE;
    // Owned windows go first, since they point to this one as their owner. Hiding and dropping
    // focus come before WM_DESTROY, and the fresh lookup covers handlers that end the window
    // themselves.
    destroy_owned(w);
    if (!w->is_child() && w->native) orv::display::driver().show(w->native, false);
    forget_focus(w);
    send_destroy(w);
    if (Window* still = lookup(hWnd)) finish_destroy(still);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return lookup(hWnd) != nullptr; }
