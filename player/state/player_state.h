// Owns: the one PlayerState, the control and command ids, the transport buttons and the bounded text helpers.
// May include: nothing
//
// The one record of everything that outlives a single message.
#pragma once

#include "platform/platform.h"
#include "player/state/ids.h"

typedef int FileType;

// The text of the files not opened that one box names.
#define PROBLEMS_SIZE 4096

struct PlayerState {
    // Handles
    HINSTANCE hInst;
    HWND hwndFiles, hwndQueue;
    HWND hwndPlay, hwndPause, hwndSkip, hwndStop, hwndExit;
    HWND hwndAdd, hwndRemove, hwndVolUp, hwndVolDown, hwndAddAll;
    HACCEL hAccel;
    HMENU hMenu;
    WNDPROC lpfnFilesProc;
    WNDPROC lpfnQueueProc;

    // Layout units and window size
    int cxChar, cyChar;
    int fNeedMetrics;
    int cxWindow, cyWindow;

    // Rectangles of the status area
    RECT rcNowPlaying, rcLength, rcVolume, rcProgress;
    RECT rcVolMarker;
    RECT rcBar;

    // Player flags
    int fPlaying, fPaused, fUserStopped, fDirectPlay;
    // The queue's start took entry 0, and that entry is still there: no
    // Remove, Clear or end has taken it since. Another entry of the same
    // path is never taken for it.
    int fStartedQueued;

    // Media and volume
    FileType nFileType;
    MCIDEVICEID wDeviceID;
    DWORD dwLength;
    int nProgress;
    DWORD dwVolume;
    // The capabilities of wave output device 0 and of the MIDI mapper, as
    // the volume's last set-up read them; only their volume bits are read.
    WAVEOUTCAPSA waveCaps;
    MIDIOUTCAPSA midiCaps;
    // Seeking: the device whose progress bar the left button holds (0 for
    // none) and the bar's width it last sought to; the seeks made, as the
    // desktop is told of them.
    MCIDEVICEID wDragDevice;
    int nDragPixel;
    DWORD dwSeeks;

    // The desktop: whether it listens (without a session bus nothing is published).
    int fPublishing;

    // Files handed over: those not opened that the next box names, gathered
    // from every hand-off since the last box, and how many more did not fit;
    // whether a hand-off among them had a kind; whether one queued files
    // while the player was idle; whether a hand-off's start or box runs
    // (later ones then only gather).
    char szProblems[PROBLEMS_SIZE];
    int nUnlisted;
    int fKindChosen, fStartWanted, fHandingOver;

    // Texts
    char szNowPlaying[MAX_PATH];
    char szCurrentName[MAX_PATH];
    char szWaveInfo[104];
    char szLength[12];
    // The full path of the item most recently started, as the start read it
    // into szFile; szFile itself is reused when files are added meanwhile.
    char szStartedFile[MAX_PATH];

    // Working buffers
    char szFile[MAX_PATH];
    // The text of the browser or queue entry acted on, a drive's root path,
    // or the queue path being built.
    char szEntry[MAX_PATH];
    char szMessage[128];
    DWORD dwMciError;
};

extern PlayerState player;
extern const char szAppName[];
