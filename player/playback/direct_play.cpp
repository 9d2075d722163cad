#include <cstring>

#include "player/browse/browse.h"
#include "player/desktop/desktop.h"
#include "player/playback/playback.h"
#include "player/state/buttons.h"
#include "player/state/texts.h"

namespace {

// szFile, a browser entry, becomes its full path in the current directory.
// A path that would not fit is refused rather than cut.
BOOL MakeFullPath(void) {
    char szPath[260];
    DWORD length = GetCurrentDirectoryA(sizeof szPath, szPath);
    if (length == 0 || length >= sizeof szPath) return FALSE;
    const char* separator = szPath[length - 1] == '\\' ? "" : "\\";
    if (length + strlen(separator) + strlen(player.szFile) >= sizeof szPath) return FALSE;
    strcat(szPath, separator);
    strcat(szPath, player.szFile);
    strcpy(player.szFile, szPath);
    return TRUE;
}

// Steps 10 to 13 of a direct play: open, time format, length, play.
// On failure the caption of the failing step, else NULL.
const char* StartDevice(HWND hwndMain) {
    if ((player.dwMciError = OpenItem()) != 0) return "Open Device Error";
    if ((player.dwMciError = SetMilliseconds()) != 0) return "Set Time Format Error";
    DWORD length;
    if ((player.dwMciError = QueryLength(&length)) != 0) return "Get File Length Error";
    player.dwLength = length;
    if ((player.dwMciError = PlayItem(hwndMain)) != 0) return "Play Error";
    return NULL;
}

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
    if (!MakeFullPath()) {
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

    if (const char* caption = StartDevice(hwndMain)) {
        ReportMediaError(hwndMain, caption);
        return 0;
    }
    if (player.nFileType == FT_WAVE) ReadWaveHeader();
    FormatLength();
    InvalidateRect(hwndMain, &player.rcLength, TRUE);
    MarkStarted(hwndMain, 1);
    BOOL queued = QueueCount() > 0;
    SetTransportButtons(FALSE, TRUE, queued, TRUE, queued);
    return CallWindowProcA(player.lpfnFilesProc, hwnd, message, wParam, lParam);
}

}  // namespace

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
