/*
 * Hands queue list messages to the saved procedure; ending a peek restores the title.
 */
#include "browse/browse.h"

LRESULT CALLBACK QueueListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(player.lpfnQueueProc, hwnd, message, wParam, lParam);
}

void EndTitlePeek(HWND hwndMain) {
    KillTimer(hwndMain, TIMER_TITLE);
    SetWindowTextA(hwndMain, szAppName);
}
