// The browser list's procedure stands here rather than beside the browser:
// its right-button release starts a direct play, which browse/ may not reach.
#include "player/browse/browse.h"
#include "player/desktop/desktop.h"
#include "player/playback/playback.h"

// The browser's procedure: a right-button release plays a file at once, and
// the browser's keys go on to the main window.
LRESULT CALLBACK FilesListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return BrowserDialogCode(CallWindowProcA(player.lpfnFilesProc, hwnd, message, wParam, lParam), lParam);
    if (message == WM_KEYDOWN) BrowserKey(hwnd, wParam);
    if (player.fPlaying == 1 || message != WM_RBUTTONUP)
        return CallWindowProcA(player.lpfnFilesProc, hwnd, message, wParam, lParam);
    LRESULT result = PlayBrowserFile(hwnd, message, wParam, lParam);
    PublishMediaState();
    return result;
}
