#include <cstdio>
#include <cstdlib>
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

// What names a file refused before the player looked at it, by MCO_*.
const char* const kRefusals[] = {"", "not a local file", "a path too long", "too many files waiting to open", "",
                                 "a name holding a backslash"};

// The kind of a file by its extension, in any letter case; 0 for none.
FileType KindByExtension(const char* path) {
    char szExt[_MAX_EXT];
    _splitpath(path, NULL, NULL, NULL, szExt);
    LowerAscii(szExt, '\0');
    for (const auto& kind : kKindExts)
        if (strcmp(szExt, kind.ext) == 0) return kind.type;
    return 0;
}

// The kind of a file by its first twelve bytes, read through mmio; 0 for none.
FileType KindByContent(const char* path) {
    char szPath[MAX_PATH];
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

// What a file handed over names: refused at once, nothing, a file or a folder.
enum { PATH_REFUSED, PATH_TOO_LONG, PATH_MISSING, PATH_FILE, PATH_FOLDER };

int PathKind(const char* szPath) {
    char szFind[MAX_PATH];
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

// What a file handed over names, with its full path in szPath.
int HandedPathKind(const HANDEDFILE* file, char* szPath) {
    if (file->dwRefused != MCO_OPEN || PathIsURLA(file->szName)) return PATH_REFUSED;
    DWORD length = GetFullPathNameA(file->szName, MAX_PATH, szPath, NULL);
    if (length >= MAX_PATH) return PATH_TOO_LONG;
    return length ? PathKind(szPath) : PATH_MISSING;
}

// The files a box names at most, which any screen holds: the rest it counts,
// and standard error names every one.
#define PROBLEMS_LISTED 20

// How many files the next box names so far.
int ListedProblems(void) {
    int lines = 0;
    for (const char* c = player.szProblems; *c; ++c) lines += *c == '\n';
    return lines;
}

// Counts a file the next box cannot name. At the first, the files it names
// go to standard error, where every later one follows.
void Unlist(int count) {
    if (player.nUnlisted == 0) {
        fputs("orvelline: These files were not opened:", stderr);
        for (const char* c = player.szProblems; *c; ++c) {
            fputc(*c, stderr);
            if (*c == '\n') fputs("orvelline: ", stderr);
        }
        fputc('\n', stderr);
    }
    player.nUnlisted += count;
}

// Names a file in the next box, whole or not at all.
void NoteProblem(const char* name, const char* what) {
    size_t used = strlen(player.szProblems);
    if (player.nUnlisted || ListedProblems() >= PROBLEMS_LISTED ||
        used + strlen(name) + strlen(what) + 3 >= sizeof player.szProblems) {
        Unlist(1);
        fprintf(stderr, "orvelline: %s: %s\n", name, what);
        return;
    }
    AppendCut(player.szProblems, sizeof player.szProblems, "\n");
    AppendCut(player.szProblems, sizeof player.szProblems, name);
    AppendCut(player.szProblems, sizeof player.szProblems, ": ");
    AppendCut(player.szProblems, sizeof player.szProblems, what);
}

void NoteRefused(const HANDEDFILE* file) {
    if (file->dwRefused == MCO_UNNAMED) {
        Unlist(atoi(file->szName));
        fprintf(stderr, "orvelline: %s more files refused unnamed\n", file->szName);
        return;
    }
    NoteProblem(file->szName, file->dwRefused < sizeof kRefusals / sizeof kRefusals[0]
                                  ? kRefusals[file->dwRefused] : "refused");
}

// Makes the folder of the file at szPath current.
void EnterFolderOf(const char* szPath) {
    char szFolder[MAX_PATH];
    strcpy(szFolder, szPath);
    char* slash = strrchr(szFolder, '\\');
    if (!slash) return;
    slash[slash == szFolder + 2 ? 1 : 0] = '\0';  // keep the backslash of a root
    SetCurrentDirectoryA(szFolder);
}

// The kind a hand-off to an idle player with an empty queue takes: that of
// its first file of a known kind, whose folder the browser opens, else the
// current kind when a folder is to queue its files; 0 for none.
FileType KindOfHandOff(int count, const HANDEDFILE* files, BOOL fQueueFolders) {
    char szPath[MAX_PATH];
    BOOL fFolder = FALSE;
    for (int i = 0; i < count; ++i) {
        int path = HandedPathKind(&files[i], szPath);
        FileType type = path == PATH_FILE ? KindOf(szPath) : 0;
        if (type) {
            EnterFolderOf(szPath);
            return type;
        }
        if (path == PATH_FOLDER) fFolder = TRUE;
    }
    return fFolder && fQueueFolders ? player.nFileType : 0;
}

// Queues one file handed over, or names it; returns how many files joined.
// A file of a kind other than `type` is named by szOtherKind, a MIDI file
// by the missing output when fMidiRefused.
int TakeHandedFile(HWND hwnd, const HANDEDFILE* file, FileType type, BOOL fQueueFolders, const char* szOtherKind,
                   BOOL fMidiRefused) {
    char szPath[MAX_PATH];
    switch (HandedPathKind(file, szPath)) {
    case PATH_REFUSED:
        if (file->dwRefused == MCO_OPEN)
            NoteProblem(file->szName, "not a local file");
        else
            NoteRefused(file);
        return 0;
    case PATH_TOO_LONG: NoteProblem(file->szName, "a path too long"); return 0;
    case PATH_MISSING: NoteProblem(file->szName, "not found"); return 0;
    case PATH_FOLDER:
        if (fQueueFolders && type) return QueueFolder(hwnd, szPath);
        NoteProblem(file->szName, "a folder");
        return 0;
    }
    FileType kind = KindOf(szPath);
    if (!kind)
        NoteProblem(file->szName, "not a wave, MIDI or video file");
    else if (kind != type)
        NoteProblem(file->szName, kind == FT_MIDI && fMidiRefused ? "no MIDI output device was found" : szOtherKind);
    else if (QueueFullPath(szPath))
        return 1;
    else
        NoteProblem(file->szName, "the queue is full");
    return 0;
}

// The box of what was not opened, gathered so far; emptied for the next.
void ShowProblems(HWND hwnd) {
    char szBox[PROBLEMS_SIZE + 128];
    strcpy(szBox, "These files were not opened:");
    if (player.fKindChosen) {
        AppendCut(szBox, sizeof szBox, " the kind chosen is ");
        AppendCut(szBox, sizeof szBox, kKindNames[player.nFileType]);
        AppendCut(szBox, sizeof szBox, ".");
    }
    AppendCut(szBox, sizeof szBox, player.szProblems);
    if (player.nUnlisted) {
        char szMore[96];
        snprintf(szMore, sizeof szMore, "\n...and %d more files not opened, named on standard error", player.nUnlisted);
        AppendCut(szBox, sizeof szBox, szMore);
    }
    player.szProblems[0] = '\0';
    player.nUnlisted = 0;
    player.fKindChosen = FALSE;
    MessageBoxA(hwnd, szBox, szAppName, MB_OK);
}

}  // namespace

// Files handed to the player join its queue in the order given when they
// are of the current kind, and playback goes on; the queue is to start only
// when nothing played. Only to an idle player with an empty queue may they
// bring another kind: that of the first file of a known kind (the browser
// opens in its folder). Every other file is named for the next box.
void GatherFiles(HWND hwnd, int count, const HANDEDFILE* files, BOOL fQueueFolders) {
    BOOL fFresh = !player.fPlaying && QueueCount() == 0;
    FileType type = fFresh ? KindOfHandOff(count, files, fQueueFolders) : player.nFileType;
    // The hand-off would choose MIDI, which has no output.
    BOOL fMidiRefused = type == FT_MIDI && type != player.nFileType && midiOutGetNumDevs() == 0;
    if (fMidiRefused) type = player.nFileType;
    if (type && type != player.nFileType)
        SelectFileType(hwnd, type);
    else if (fFresh && type)
        RefreshBrowser(hwnd);  // in the folder of the first file
    const char* szOtherKind = fFresh ? "of another kind" : "of another kind than the queue's";
    int added = 0;
    for (int i = 0; i < count; ++i)
        added += TakeHandedFile(hwnd, &files[i], type, fQueueFolders, szOtherKind, fMidiRefused);
    if (type) player.fKindChosen = TRUE;
    if (added && !player.fPlaying) player.fStartWanted = TRUE;
}

// Starts the queue that the files gathered want started, then shows one box
// naming every file not opened. Hand-offs that arrive meanwhile (the start
// and the box let messages through) are gathered, and named in one box after it.
void FinishHandOff(HWND hwnd) {
    if (player.fHandingOver) return;  // the hand-off under way starts and shows
    player.fHandingOver = TRUE;
    while (IsWindow(hwnd) && (player.fStartWanted || player.szProblems[0] || player.nUnlisted)) {
        if (player.fStartWanted) {
            player.fStartWanted = FALSE;
            if (!player.fPlaying && QueueCount() > 0) SendMessageA(hwnd, WM_COMMAND, IDC_PLAY, 0);
        } else {
            ShowProblems(hwnd);
        }
    }
    player.fKindChosen = FALSE;
    player.fHandingOver = FALSE;
}

// Files named on the command line, looked at HANDOFF_CHUNK at a time.
void OpenCommandLine(HWND hwnd, int count, char** args) {
    static HANDEDFILE files[HANDOFF_CHUNK];
    for (int first = 0; first < count; first += HANDOFF_CHUNK) {
        int taken = count - first < HANDOFF_CHUNK ? count - first : HANDOFF_CHUNK;
        for (int i = 0; i < taken; ++i) {
            files[i].szName = args[first + i];
            files[i].dwRefused = MCO_OPEN;
        }
        GatherFiles(hwnd, taken, files, FALSE);
    }
    FinishHandOff(hwnd);
}
