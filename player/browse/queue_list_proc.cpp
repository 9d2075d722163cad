#include "player/browse/browse.h"

// The queue's procedure: a left-button release shows the entry clicked in
// the title, Delete removes the selected entry; every message, those too,
// goes on to the list's own procedure.
LRESULT CALLBACK QueueListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONUP) StartTitlePeek(hwnd);
    if (message == WM_KEYDOWN) QueueKey(hwnd, wParam);
    return CallWindowProcA(player.lpfnQueueProc, hwnd, message, wParam, lParam);
}
