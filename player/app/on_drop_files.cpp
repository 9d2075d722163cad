#include "player/app/app.h"

// Files dropped on the window open as files named on the command line do,
// HANDOFF_CHUNK at a time; a folder among them queues its files. A name too
// long for a path is named, cut, as such.
void OnDropFiles(HWND hwnd, HDROP hDrop) {
    static char szNames[HANDOFF_CHUNK][MAX_PATH];
    static HANDEDFILE files[HANDOFF_CHUNK];
    UINT count = DragQueryFileA(hDrop, 0xFFFFFFFF, NULL, 0);
    for (UINT first = 0; first < count; first += HANDOFF_CHUNK) {
        UINT taken = count - first < HANDOFF_CHUNK ? count - first : HANDOFF_CHUNK;
        for (UINT i = 0; i < taken; ++i) {
            UINT length = DragQueryFileA(hDrop, first + i, NULL, 0);
            DragQueryFileA(hDrop, first + i, szNames[i], sizeof szNames[i]);
            files[i].szName = szNames[i];
            files[i].dwRefused = length >= sizeof szNames[i] ? MCO_TOO_LONG : MCO_OPEN;
        }
        GatherFiles(hwnd, (int)taken, files, TRUE);
    }
    DragFinish(hDrop);
    FinishHandOff(hwnd);
}
