#include <cstring>

#include "player/app/app.h"
#include "player/browse/browse.h"
#include "player/menus/menus.h"
#include "player/state/texts.h"

namespace {

const char* const kKindNames[] = {"", "Video (.avi)", "Midi (.mid)", "Wave (.wav)"};

// The extensions of each kind, lower-case, with their dot.
const struct {
    const char* ext;
    FileType type;
} kKindExts[] = {
    {".wav", FT_WAVE},  {".mid", FT_MIDI},  {".midi", FT_MIDI},
    {".kar", FT_MIDI},  {".rmi", FT_MIDI},  {".avi", FT_VIDEO}, {".divx", FT_VIDEO},
};

// The kind of a file by its extension, in any letter case; 0 for none.
FileType KindByExtension(const char* path) {
    char szExt[_MAX_EXT];
    _splitpath(path, NULL, NULL, NULL, szExt);
    for (char* c = szExt; *c; ++c)
        if (*c >= 'A' && *c <= 'Z') *c = (char)(*c - 'A' + 'a');
    for (const auto& kind : kKindExts)
        if (strcmp(szExt, kind.ext) == 0) return kind.type;
    return 0;
}

// The kind of a file by its first twelve bytes, read through mmio; 0 for none.
FileType KindByContent(const char* path) {
    char szPath[260];
    strcpy(szPath, path);
    MMIOINFO info;
    memset(&info, 0, sizeof info);
    HMMIO file = mmioOpenA(szPath, &info, MMIO_READ);
    if (!file) return 0;
    char head[12];
    LONG got = mmioRead(file, (HPSTR)head, sizeof head);
    mmioClose(file, 0);
    if (got >= 4 && memcmp(head, "MThd", 4) == 0) return FT_MIDI;
    if (got < 12 || memcmp(head, "RIFF", 4) != 0) return 0;
    if (memcmp(head + 8, "WAVE", 4) == 0) return FT_WAVE;
    if (memcmp(head + 8, "RMID", 4) == 0) return FT_MIDI;
    if (memcmp(head + 8, "AVI ", 4) == 0) return FT_VIDEO;
    return 0;
}

// The kind of a file: what its first bytes say, else what its extension says.
FileType KindOf(const char* path) {
    FileType type = KindByContent(path);
    return type ? type : KindByExtension(path);
}

// What a path names: nothing, a file or a folder; or it is too long for one.
enum { PATH_MISSING, PATH_FILE, PATH_FOLDER, PATH_TOO_LONG };

int PathKind(const char* szPath) {
    char szFind[260];
    strcpy(szFind, szPath);
    size_t length = strlen(szFind);
    BOOL fRoot = length == 3 && szFind[1] == ':' && szFind[2] == '\\';
    if (fRoot) strcat(szFind, "*");  // a drive's root is found by what it holds
    if (length > 3 && szFind[length - 1] == '\\') szFind[length - 1] = '\0';  // a folder named with its backslash
    struct _finddata_t found;
    intptr_t search = _findfirst(szFind, &found);
    if (search == -1) return PATH_MISSING;
    _findclose(search);
    if (fRoot) return PATH_FOLDER;
    return (found.attrib & _A_SUBDIR) ? PATH_FOLDER : PATH_FILE;
}

// What an argument names, with its full path into a 260-byte buffer when it fits.
int ArgumentKind(const char* arg, char* szPath) {
    DWORD length = GetFullPathNameA(arg, 260, szPath, NULL);
    if (length >= 260) return PATH_TOO_LONG;
    return length > 0 ? PathKind(szPath) : PATH_MISSING;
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
// order given and the queue starts; the others are named in one box. With
// fQueueFolders a folder queues its files of that kind, or of the current
// kind when no file gives one, as the browser lists them.
void OpenFiles(HWND hwnd, int count, char** files, BOOL fQueueFolders) {
    char szPath[260];
    FileType type = 0;
    BOOL fFolder = FALSE;
    for (int i = 0; i < count && !type; ++i) {
        if (PathIsURLA(files[i])) continue;
        int path = ArgumentKind(files[i], szPath);
        if (path == PATH_FOLDER)
            fFolder = TRUE;
        else if (path == PATH_FILE && (type = KindOf(szPath)) != 0)
            EnterFolderOf(szPath);
    }
    if (!type && fFolder && fQueueFolders) type = player.nFileType;
    if (type) {
        SelectFileType(hwnd, type);
        if (player.nFileType != type) return;  // refused, and said so
    }

    char szProblems[1024] = "";
    int added = 0;
    for (int i = 0; i < count; ++i) {
        int path = ArgumentKind(files[i], szPath);
        if (PathIsURLA(files[i]))
            NoteProblem(szProblems, sizeof szProblems, files[i], "not a local file");
        else if (path == PATH_FOLDER && fQueueFolders)
            added += QueueFolder(hwnd, szPath);
        else if (path == PATH_FOLDER)
            NoteProblem(szProblems, sizeof szProblems, files[i], "a folder");
        else if (path == PATH_MISSING)
            NoteProblem(szProblems, sizeof szProblems, files[i], "not found");
        else if (path == PATH_TOO_LONG)
            NoteProblem(szProblems, sizeof szProblems, files[i], "path too long");
        else if (!type || KindOf(szPath) != type)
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
