#include "playback/playback.h"

// Starting items is still to come; the browser list behaves as a plain list.
void PlayQueueTop(HWND) {}

LRESULT CALLBACK FilesListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(player.lpfnFilesProc, hwnd, message, wParam, lParam);
}
