#include <cstring>

#include "player/app/app.h"
#include "player/menus/menus.h"
#include "player/state/texts.h"

namespace {

const char* const kKindNames[] = {"", "Video (.avi)", "Midi (.mid)", "Wave (.wav)"};

// The kind of a file by its extension, in any letter case; 0 for none.
FileType KindOf(const char* path) {
    char szExt[_MAX_EXT];
    _splitpath(path, NULL, NULL, NULL, szExt);
    const char* const exts[] = {"", ".avi", ".mid", ".wav"};
    for (int type = FT_VIDEO; type <= FT_WAVE; ++type) {
        BOOL same = strlen(szExt) == 4;
        for (int i = 0; same && i < 4; ++i) {
            char c = szExt[i];
            if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
            same = c == exts[type][i];
        }
        if (same) return type;
    }
    return 0;
}

// The full path of an argument into a 260-byte buffer, when it fits.
BOOL FullPath(const char* arg, char* szPath) {
    DWORD length = GetFullPathNameA(arg, 260, szPath, NULL);
    return length > 0 && length < 260;
}

BOOL IsFile(const char* szPath) {
    struct _finddata_t found;
    intptr_t search = _findfirst(szPath, &found);
    if (search == -1) return FALSE;
    _findclose(search);
    return !(found.attrib & _A_SUBDIR);
}

void NoteProblem(char* szProblems, size_t size, const char* arg, const char* what) {
    AppendCut(szProblems, size, "\n");
    AppendCut(szProblems, size, arg);
    AppendCut(szProblems, size, ": ");
    AppendCut(szProblems, size, what);
}

// Makes the folder of the file at szPath current.
void EnterFolderOf(const char* szPath) {
    char szFolder[260];
    strcpy(szFolder, szPath);
    char* slash = strrchr(szFolder, '\\');
    if (!slash) return;
    slash[slash == szFolder + 2 ? 1 : 0] = '\0';  // keep the backslash of a root
    SetCurrentDirectoryA(szFolder);
}

}  // namespace

// Files given to the program: the kind of the first one is selected, the
// browser opens in its folder, the files of that kind are queued in the
// order given and the queue starts; the others are named in one box.
void OpenFiles(HWND hwnd, int count, char** files) {
    char szPath[260];
    FileType type = 0;
    for (int i = 0; i < count && !type; ++i)
        if (FullPath(files[i], szPath) && IsFile(szPath) && KindOf(szPath)) {
            type = KindOf(szPath);
            EnterFolderOf(szPath);
        }
    if (type) {
        SelectFileType(hwnd, type);
        if (player.nFileType != type) return;  // refused, and said so
    }

    char szProblems[1024] = "";
    int added = 0;
    for (int i = 0; i < count; ++i) {
        if (!FullPath(files[i], szPath) || !IsFile(szPath))
            NoteProblem(szProblems, sizeof szProblems, files[i], "not found");
        else if (KindOf(szPath) != type)
            NoteProblem(szProblems, sizeof szProblems, files[i],
                        type ? "of another kind" : "not a wave, MIDI or video file");
        else if (SendMessageA(player.hwndQueue, LB_ADDSTRING, 0, (LPARAM)szPath) >= 0)
            ++added;
    }
    if (added) {
        EnableWindow(player.hwndRemove, TRUE);
        EnableWindow(player.hwndSkip, TRUE);
        EnableWindow(player.hwndPlay, TRUE);
        SendMessageA(hwnd, WM_COMMAND, IDC_PLAY, 0);
    }
    if (szProblems[0]) {
        char szText[1100] = "These files were not opened:";
        if (type) {
            AppendCut(szText, sizeof szText, " the kind chosen is ");
            AppendCut(szText, sizeof szText, kKindNames[type]);
            AppendCut(szText, sizeof szText, ".");
        }
        AppendCut(szText, sizeof szText, szProblems);
        MessageBoxA(hwnd, szText, szAppName, MB_OK);
    }
}
