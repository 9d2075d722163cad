// Owns: the one PlayerState, the control and command ids, the transport buttons and the bounded text helpers.
// May include: nothing
//
// The one record of everything that outlives a single message.
#pragma once

#include "platform/platform.h"
#include "player/state/ids.h"

typedef int FileType;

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
    // Seeking: the device whose progress bar the left button holds (0 for
    // none) and the bar's width it last sought to; the seeks made, as the
    // desktop is told of them.
    MCIDEVICEID wDragDevice;
    int nDragPixel;
    DWORD dwSeeks;

    // Texts
    char szNowPlaying[260];
    char szCurrentName[260];
    char szWaveInfo[104];
    char szLength[12];
    // The full path of the item most recently started, as the start read it
    // into szFile; szFile itself is reused when files are added meanwhile.
    char szStartedFile[260];

    // Working buffers
    char szFile[260];
    char szMessage[128];
    DWORD dwMciError;
};

extern PlayerState player;
extern const char szAppName[];
