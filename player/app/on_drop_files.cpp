#include "player/app/app.h"

#define MAX_DROPPED_FILES 64

// Files dropped on the window open as files named on the command line do;
// a folder among them queues its files. A name too long for a path is left out.
void OnDropFiles(HWND hwnd, HDROP hDrop) {
    static char szPaths[MAX_DROPPED_FILES][260];
    char* files[MAX_DROPPED_FILES];
    UINT count = DragQueryFileA(hDrop, 0xFFFFFFFF, NULL, 0);
    int taken = 0;
    for (UINT i = 0; i < count && taken < MAX_DROPPED_FILES; ++i) {
        if (DragQueryFileA(hDrop, i, NULL, 0) >= sizeof szPaths[taken]) continue;
        DragQueryFileA(hDrop, i, szPaths[taken], sizeof szPaths[taken]);
        files[taken] = szPaths[taken];
        ++taken;
    }
    DragFinish(hDrop);
    if (taken) OpenFiles(hwnd, taken, files, TRUE);
}
