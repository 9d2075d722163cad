#include "player/browse/browse.h"

// A click on a queue entry shows its full path in the title for 2000 ms;
// Delete removes the selected entry.
LRESULT CALLBACK QueueListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONUP) {
        int index = (int)SendMessageA(hwnd, LB_GETCURSEL, 0, 0);
        if (index != LB_ERR && ReadListEntry(hwnd, index, szEntry)) {
            HWND hwndMain = GetParent(hwnd);
            SetWindowTextA(hwndMain, szEntry);
            SetTimer(hwndMain, TIMER_TITLE, 2000, NULL);
        }
    }
    if (message == WM_KEYDOWN) QueueKey(hwnd, wParam);
    return CallWindowProcA(player.lpfnQueueProc, hwnd, message, wParam, lParam);
}

void EndTitlePeek(HWND hwndMain) {
    KillTimer(hwndMain, TIMER_TITLE);
    SetWindowTextA(hwndMain, szAppName);
}
