#include <cstring>

#include "player/browse/browse.h"
#include "player/playback/playback.h"
#include "player/state/buttons.h"
#include "player/state/texts.h"

// The right button plays the selected browser file at once, outside the queue.
LRESULT PlayBrowserFile(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int index = (int)SendMessageA(hwnd, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) {
        MessageBoxA(hwnd, "No file selected", "Error", MB_OK);
        return 0;
    }
    HWND hwndMain = GetParent(hwnd);
    SendMessageA(hwndMain, WM_COMMAND, IDC_STOP, 0);
    if (!ReadListEntry(hwnd, index, player.szFile)) return 0;
    SetBaseName();
    // The folder as the platform reports it; a path that would not fit is refused rather than cut.
    if (!EntryPath(player.szFile, player.szFile, FALSE)) {
        player.dwMciError = MCIERR_FILE_NOT_FOUND;
        ReportMediaError(hwndMain, "Open Device Error");
        return 0;
    }
    strcpy(player.szStartedFile, player.szFile);
    player.fStartedQueued = 0;  // this item is not in the queue
    if (QueueCount() > 0) {
        strcpy(player.szMessage, "Interrupting queue to play ");
        AppendCut(player.szMessage, sizeof player.szMessage, player.szFile);
        MessageBoxA(hwndMain, player.szMessage, "Message", MB_OK);
    }
    ResetProgressBar(hwndMain);
    char szReply[20];
    mciSendStringA("stop all", szReply, sizeof szReply, NULL);
    mciSendStringA("close all", szReply, sizeof szReply, NULL);

    if (const char* caption = StartDevice(hwndMain, 1)) {
        ReportMediaError(hwndMain, caption);
        return 0;
    }
    MarkStarted(hwndMain, 1);
    BOOL queued = QueueCount() > 0;
    SetTransportButtons(FALSE, TRUE, queued, TRUE, queued);
    return CallWindowProcA(player.lpfnFilesProc, hwnd, message, wParam, lParam);
}
