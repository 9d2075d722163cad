// Delivering messages to window procedures.
#include "platform/user/message_observer.h"
#include "platform/user/window.h"

using namespace orv::user;

namespace {

MessageObserver observer = nullptr;
HandledObserver handled_observer = nullptr;

}  // namespace

void orv::user::set_message_observer(MessageObserver o) { observer = o; }
void orv::user::set_handled_observer(HandledObserver o) { handled_observer = o; }

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = lookup(hWnd);
    // For an unknown window, or one without a procedure, the result is 0 and neither observer
    // hears of the message.
    if (!w || !w->proc) return 0;
    if (observer) observer(hWnd, Msg, wParam, lParam);
    const LRESULT result = w->proc(hWnd, Msg, wParam, lParam);
    // The procedure may have destroyed the window, so `w` is not used after it; the observer gets
    // the handle.
    if (handled_observer) handled_observer(hWnd, Msg, wParam, lParam, result);
    return result;
}

LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc) return 0;
    // Calls the procedure directly, so a message passed on by a subclassing procedure is not
    // reported to the observers again.
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
    if (!lpMsg) return 0;
    // A timer with a callback carries it in lParam and bypasses the window procedure. It may have
    // no window, but if its window is gone the callback is not run.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        if (lpMsg->hwnd && !lookup(lpMsg->hwnd)) return 0;
        TIMERPROC proc = TIMERPROC(lpMsg->lParam);
        proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, lpMsg->time);
        return 0;
    }
    return SendMessageA(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}
