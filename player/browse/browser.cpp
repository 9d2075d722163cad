/*
 * Fills the file list with folders, drives and the current kind's files, and acts on the entry
 * picked. The process's current directory is the browser's position: a folder or drive entry
 * changes it and the list is built anew, while a file entry goes to the queue.
 */
#include <cstring>

#include "player/browse/browse.h"
#include "player/state/texts.h"

namespace {

// Room for the directory, the longest pattern ("\*.wav") and the terminator.
const DWORD kPatternBuffer = 256;
const DWORD kDirectoryLimit = 255;
// 256 - 6 - 1 = 249: a folder that long, the six-character pattern and the terminator fill the
// buffer exactly.
const DWORD kLongestListable = kPatternBuffer - 6 - 1;

const char* const kRootPatterns[] = {"", "*.avi", "*.mid", "*.wav"};
const char* const kPatterns[] = {"", "\\*.avi", "\\*.mid", "\\*.wav"};

void OpenDriveEntry(void) {
    char letter = player.szEntry[2];
    if (letter >= 'a' && letter <= 'z') letter = (char)(letter - 'a' + 'A');
    int before = _getdrive();
    // _chdrive counts drives from 1 for A, so 'C' gives 67 - 64 = 3.
    _chdrive(letter - 64);
    if (_getdrive() == before) {
        memset(player.szEntry, 0, sizeof player.szEntry);
        player.szEntry[0] = letter;
        strcpy(player.szEntry + 1, ":\\");
        SetCurrentDirectoryA(player.szEntry);
    }
}

}  // namespace

void RefreshBrowser(HWND hwndMain) {
    SendMessageA(player.hwndFiles, LB_RESETCONTENT, 0, 0);
    DlgDirListA(hwndMain, NULL, IDC_FILES, 0, DDL_DRIVES | DDL_DIRECTORY);
    ListMediaFiles();
}

void ListMediaFiles(void) {
    char szPattern[kPatternBuffer];
    DWORD length = GetCurrentDirectoryA(kDirectoryLimit, szPattern);
    if (length == 0 || length > kLongestListable) return;
    // A drive's root such as "C:\" is 3 characters long and brings its own backslash.
    strcat(szPattern, length < 4 ? kRootPatterns[player.nFileType] : kPatterns[player.nFileType]);

    struct _finddata_t found;
    intptr_t search = _findfirst(szPattern, &found);
    if (search == -1) return;
    do {
        LowerAscii(found.name, '\0');
        if (found.size != 0) SendMessageA(player.hwndFiles, LB_ADDSTRING, 0, (LPARAM)found.name);
    } while (_findnext(search, &found) == 0);
    _findclose(search);
}

void OpenBrowserEntry(HWND hwndMain) {
    int index = (int)SendMessageA(player.hwndFiles, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR || !ReadListEntry(player.hwndFiles, index, player.szEntry)) return;
    if (player.szEntry[0] != '[') {
        AddOneFile();
        return;
    }
    // "[music]" becomes "[music", read from its second character; "[-c-]" is a drive.
    player.szEntry[strlen(player.szEntry) - 1] = '\0';
    if (player.szEntry[1] == '-')
        OpenDriveEntry();
    else
        SetCurrentDirectoryA(player.szEntry + 1);
    RefreshBrowser(hwndMain);
}
