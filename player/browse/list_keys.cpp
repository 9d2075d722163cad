#include "player/browse/browse.h"

// The keys the two lists take beyond a list box's own. Each reaches the main
// window as the mouse user's action does: Enter in the browser as its
// double-click, Delete in the queue as a press of "<<" (none while "<<" is
// greyed).

LRESULT BrowserDialogCode(LRESULT code, LPARAM lParam) {
    const MSG* msg = (const MSG*)lParam;
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    return code;
}

void BrowserKey(HWND hwnd, WPARAM wParam) {
    if (wParam == VK_RETURN)
        SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(IDC_FILES, LBN_DBLCLK), (LPARAM)hwnd);
}

void QueueKey(HWND hwnd, WPARAM wParam) {
    if (wParam == VK_DELETE && IsWindowEnabled(player.hwndRemove))
        SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(IDC_REMOVE, BN_CLICKED), (LPARAM)player.hwndRemove);
}
