#include "app/media_controls.h"

#include <cstring>

#include "app/app.h"

namespace {

const LPCSTR kMimeTypes[] = {"audio/x-wav", "audio/midi", "video/x-msvideo"};

// Whether the desktop listens: without a session bus nothing is published.
BOOL fPublishing;

#define VOLUME_LEVELS 15
#define VOLUME_LEVEL_STEP 0x1000
#define MAX_OPEN_REQUESTS 64

// Each request is the click of the button of the same meaning; a request
// whose button is disabled does nothing.
BOOL Click(HWND hwnd, HWND hwndButton, int id) {
    if (!IsWindowEnabled(hwndButton)) return FALSE;
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)hwndButton);
    return TRUE;
}

int VolumeLevel(void) { return (int)(LOWORD(player.dwVolume) / VOLUME_LEVEL_STEP); }

// Steps the volume to the level nearest to `wanted` (0 to MCV_FULL).
void StepVolumeTo(HWND hwnd, UINT wanted) {
    int level = (int)((wanted * VOLUME_LEVELS + MCV_FULL / 2) / MCV_FULL);
    if (level < 1) level = 1;
    int steps = level - VolumeLevel();
    for (int i = 0; i < steps; ++i) Click(hwnd, player.hwndVolUp, IDC_VOLUP);
    for (int i = 0; i > steps; --i) Click(hwnd, player.hwndVolDown, IDC_VOLDOWN);
}

// The files the desktop asked to open so far, opened together as files
// named on the command line are.
void OpenRequestedFiles(HWND hwnd) {
    static char szPaths[MAX_OPEN_REQUESTS][260];
    char* files[MAX_OPEN_REQUESTS];
    int count = 0;
    while (count < MAX_OPEN_REQUESTS && MediaControlsTakeOpen(szPaths[count], sizeof szPaths[count])) {
        files[count] = szPaths[count];
        ++count;
    }
    if (count) OpenFiles(hwnd, count, files);
}

// The device of the item shown: its position, or FALSE when none is open.
BOOL ItemPosition(DWORD* pdwPosition) {
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_POSITION;
    if (mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status)) return FALSE;
    *pdwPosition = (DWORD)status.dwReturn;
    return TRUE;
}

}  // namespace

void StartMediaControls(HWND hwnd) {
    fPublishing = MediaControlsStart(hwnd, IDM_MEDIA_FIRST, szAppName, "orvelline", kMimeTypes,
                                     sizeof kMimeTypes / sizeof kMimeTypes[0]);
    PublishMediaState();
}

void StopMediaControls(void) {
    MediaControlsStop();
    fPublishing = FALSE;
}

BOOL OnMediaCommand(HWND hwnd, int id, UINT codeNotify) {
    if (id < IDM_MEDIA_FIRST || id >= IDM_MEDIA_FIRST + MCC_COUNT) return FALSE;
    switch (id - IDM_MEDIA_FIRST) {
    case MCC_PLAYPAUSE:
        if (!(player.fPlaying && Click(hwnd, player.hwndPause, IDC_PAUSE))) Click(hwnd, player.hwndPlay, IDC_PLAY);
        break;
    case MCC_PLAY:
        if (!(player.fPlaying && player.fPaused && Click(hwnd, player.hwndPause, IDC_PAUSE)))
            Click(hwnd, player.hwndPlay, IDC_PLAY);
        break;
    case MCC_PAUSE:
        if (player.fPlaying && !player.fPaused) Click(hwnd, player.hwndPause, IDC_PAUSE);
        break;
    case MCC_STOP: Click(hwnd, player.hwndStop, IDC_STOP); break;
    case MCC_NEXT:
        if (Click(hwnd, player.hwndSkip, IDC_SKIP)) Click(hwnd, player.hwndPlay, IDC_PLAY);
        break;
    case MCC_RAISE:
        ShowWindow(hwnd, SW_SHOWNORMAL);
        SetForegroundWindow(hwnd);
        break;
    case MCC_QUIT: SendMessageA(hwnd, WM_CLOSE, 0, 0); break;
    case MCC_OPEN: OpenRequestedFiles(hwnd); break;
    case MCC_VOLUME: StepVolumeTo(hwnd, codeNotify); break;
    }
    return TRUE;
}

void PublishMediaState(void) {
    if (!fPublishing) return;
    MEDIACONTROLSTATE state = {};
    DWORD dwPosition = 0;
    if (player.fPlaying && ItemPosition(&dwPosition)) {
        state.nStatus = player.fPaused ? MCS_PAUSED : MCS_PLAYING;
        state.dwItem = player.wDeviceID;
        strcpy(state.szTitle, player.szNowPlaying);
        strcpy(state.szPath, player.szStartedFile);
        state.dwLength = player.dwLength;
        state.dwPosition = dwPosition;
    }
    state.nLevel = VolumeLevel();
    state.nLevels = VOLUME_LEVELS;
    state.fCanPlay = IsWindowEnabled(player.hwndPlay) || IsWindowEnabled(player.hwndPause);
    state.fCanPause = IsWindowEnabled(player.hwndPause);
    state.fCanGoNext = IsWindowEnabled(player.hwndSkip);
    MediaControlsPublish(&state);
}
