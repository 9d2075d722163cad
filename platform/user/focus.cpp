/*
 * Keeps the focus and capture windows as two handles and tells the windows of a change by sent
 * messages, which run before the call returns. The new handle is stored before anything is sent,
 * so a handler that asks for it already sees the new state.
 */
#include "platform/user/focus.h"

namespace orv::user {

namespace {

HWND g_focus = nullptr;
HWND g_capture = nullptr;

}  // namespace

void forget_focus(Window* w) {
    if (g_focus && is_descendant(w, lookup(g_focus))) g_focus = nullptr;
    if (g_capture && is_descendant(w, lookup(g_capture))) g_capture = nullptr;
}

}  // namespace orv::user

using namespace orv::user;

HWND WINAPI SetFocus(HWND hWnd) {
    if (hWnd && !lookup(hWnd)) return nullptr;
    HWND previous = live(g_focus);
    if (previous == hWnd) return previous;
    g_focus = hWnd;
    if (previous) SendMessageA(previous, WM_KILLFOCUS, WPARAM(hWnd), 0);
    // The WM_KILLFOCUS handler may have destroyed the window or moved the focus on, so both are
    // checked again.
    if (hWnd && lookup(hWnd) && g_focus == hWnd) SendMessageA(hWnd, WM_SETFOCUS, WPARAM(previous), 0);
    return previous;
}

HWND WINAPI GetFocus(void) { return live(g_focus); }

HWND WINAPI SetCapture(HWND hWnd) {
    HWND previous = live(g_capture);
    g_capture = live(hWnd);
    // A window that captures again while holding the capture gets no message.
    if (previous && previous != g_capture) SendMessageA(previous, WM_CAPTURECHANGED, 0, LPARAM(g_capture));
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    HWND previous = live(g_capture);
    g_capture = nullptr;
    if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) { return live(g_capture); }
