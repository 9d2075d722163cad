/*
 * Sorts the main window's messages to their handlers, unpacking wParam and lParam into typed
 * arguments, and leaves the rest to DefWindowProcA.
 */
#include "player/app/app.h"

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Returning -1 makes the window's creation fail, so its creator gets NULL.
        return OnCreate(hwnd) ? 0 : -1;
    case WM_DESTROY:
        OnDestroy(hwnd);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(hwnd, (MINMAXINFO*)lParam);
        return 0;
    case WM_COMMAND:
        OnCommand(hwnd, LOWORD(wParam), (HWND)lParam, HIWORD(wParam));
        return 0;
    case WM_TIMER:
        OnTimer(hwnd, (UINT)wParam);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        // The macro keeps the sign: with the mouse captured, x goes below 0 left of the window.
        OnMouseMove(hwnd, GET_X_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(hwnd, GET_X_LPARAM(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged();
        return 0;
    case WM_APPCOMMAND:
        // A command not taken must reach DefWindowProcA, which passes it on.
        if (OnAppCommand(hwnd, GET_APPCOMMAND_LPARAM(lParam))) return TRUE;
        break;
    case WM_DROPFILES:
        OnDropFiles(hwnd, (HDROP)wParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
