#include <cstring>

#include "player/browse/browse.h"
#include "player/state/buttons.h"

int QueueCount(void) { return (int)SendMessageA(player.hwndQueue, LB_GETCOUNT, 0, 0); }

namespace {

// Play follows the Pause button: never while it reads "Resume", else only when idle.
void SetPlayAfterAdding(void) {
    char szPause[7] = "";
    GetWindowTextA(player.hwndPause, szPause, sizeof szPause);
    if (strcmp(szPause, "Resume") == 0)
        EnableWindow(player.hwndPlay, FALSE);
    else
        EnableWindow(player.hwndPlay, !player.fPlaying);
}

void SetButtonsForEmptyQueue(void) {
    SetTransportButtons(FALSE, player.fDirectPlay, FALSE, player.fDirectPlay, FALSE);
}

// The browser's file entries join the queue in its order; directory and
// drive entries are passed over. Returns how many joined.
int QueueBrowserFiles(void) {
    int added = 0;
    int count = (int)SendMessageA(player.hwndFiles, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        if (!ReadListEntry(player.hwndFiles, i, player.szFile) || player.szFile[0] == '[') continue;
        if (AppendQueueEntry()) ++added;
    }
    return added;
}

}  // namespace

// The queue entry is the browser entry in szFile with the current folder,
// lower-cased up to its first blank. A path that would not fit is not added.
BOOL AppendQueueEntry(void) {
    if (!EntryPath(player.szEntry, player.szFile, TRUE)) return FALSE;
    return SendMessageA(player.hwndQueue, LB_ADDSTRING, 0, (LPARAM)player.szEntry) >= 0;
}

// A browser file entry, read into szEntry, joins the queue.
void AddOneFile(void) {
    strcpy(player.szFile, player.szEntry);
    if (!AppendQueueEntry()) return;
    EnableWindow(player.hwndSkip, TRUE);
    EnableWindow(player.hwndRemove, TRUE);
    SetPlayAfterAdding();
}

// A full path handed over joins the queue as a browser file entry does.
BOOL QueueFullPath(const char* szPath) {
    if (SendMessageA(player.hwndQueue, LB_ADDSTRING, 0, (LPARAM)szPath) < 0) return FALSE;
    EnableWindow(player.hwndSkip, TRUE);
    EnableWindow(player.hwndRemove, TRUE);
    SetPlayAfterAdding();
    return TRUE;
}

void AddAllFiles(HWND) {
    if (player.fPlaying) EnableWindow(player.hwndPlay, FALSE);
    int count = (int)SendMessageA(player.hwndFiles, LB_GETCOUNT, 0, 0);
    if (count <= 0) return;
    if (count == 1) {
        ReadListEntry(player.hwndFiles, 0, player.szFile);
        return;
    }
    if (QueueBrowserFiles() == 0) return;
    EnableWindow(player.hwndRemove, TRUE);
    EnableWindow(player.hwndPlay, TRUE);
    // Pause stays as it is while an item plays or is paused.
    if (!player.fPlaying) EnableWindow(player.hwndPause, FALSE);
    EnableWindow(player.hwndSkip, TRUE);
    if (player.fPlaying) EnableWindow(player.hwndPlay, FALSE);
}

// The files of the current kind in szFolder join the queue in the order the
// browser lists them, as it lists that folder for the while; then it lists
// the current folder again. Returns how many joined.
int QueueFolder(HWND hwndMain, const char* szFolder) {
    char szHere[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof szHere, szHere);
    if (length == 0 || length >= sizeof szHere || !SetCurrentDirectoryA(szFolder)) return 0;
    RefreshBrowser(hwndMain);
    int added = QueueBrowserFiles();
    SetCurrentDirectoryA(szHere);
    RefreshBrowser(hwndMain);
    return added;
}

void RemoveQueueEntry(HWND) {
    int index = (int)SendMessageA(player.hwndQueue, LB_GETCURSEL, 0, 0);
    if (index != LB_ERR) SendMessageA(player.hwndQueue, LB_DELETESTRING, (WPARAM)index, 0);
    if (index == 0) player.fStartedQueued = 0;
    if (QueueCount() > 0) {
        SendMessageA(player.hwndQueue, LB_SETCURSEL, 0, 0);
        return;
    }
    if (!player.fDirectPlay) SendMessageA(player.hwndFiles, LB_SETCURSEL, 0, 0);
    SetButtonsForEmptyQueue();
}

void ClearQueue(HWND) {
    for (int count = QueueCount(); count > 0; --count) SendMessageA(player.hwndQueue, LB_DELETESTRING, 0, 0);
    player.fStartedQueued = 0;
    SetButtonsForEmptyQueue();
}
