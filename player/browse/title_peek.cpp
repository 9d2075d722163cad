#include "player/browse/browse.h"

// The selected queue entry's full path shows in the title for 2000 ms; a
// later click shows its own entry and counts the 2000 ms anew.
void StartTitlePeek(HWND hwndQueue) {
    int index = (int)SendMessageA(hwndQueue, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR || !ReadListEntry(hwndQueue, index, player.szEntry)) return;
    HWND hwndMain = GetParent(hwndQueue);
    SetWindowTextA(hwndMain, player.szEntry);
    SetTimer(hwndMain, TIMER_TITLE, 2000, NULL);
}

void EndTitlePeek(HWND hwndMain) {
    KillTimer(hwndMain, TIMER_TITLE);
    SetWindowTextA(hwndMain, szAppName);
}
