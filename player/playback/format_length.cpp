#include <cstdio>
#include <cstring>

#include "player/playback/playback.h"

// szLength: whole minutes (at least two digits), ":" and two digits of seconds.
void FormatLength(void) {
    DWORD seconds = player.dwLength / 1000;
    snprintf(player.szLength, sizeof player.szLength, "%02lu:%02lu", (unsigned long)(seconds / 60),
             (unsigned long)(seconds % 60));
}

// rcLength, and for more than two minute digits the stretch left of it to the
// progress groove, where the painting may move a long length.
void InvalidateLength(HWND hwnd) {
    InvalidateRect(hwnd, &player.rcLength, TRUE);
    if (strlen(player.szLength) <= 5) return;  // "mm:ss"
    RECT rcLeft = player.rcLength;
    rcLeft.left = 44 * player.cxChar + 1;
    rcLeft.right = player.rcLength.left;
    InvalidateRect(hwnd, &rcLeft, TRUE);
}
