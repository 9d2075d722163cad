// The desktop's media requests, each the click of the button of the same
// meaning; Next is Skip followed by Play; a seek is the keys' seek.
#include "player/app/app.h"
#include "player/desktop/desktop.h"
#include "player/playback/playback.h"

namespace {

// A request whose button is disabled does nothing.
BOOL Click(HWND hwnd, HWND hwndButton, int id) {
    if (!IsWindowEnabled(hwndButton)) return FALSE;
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)hwndButton);
    return TRUE;
}

// Skip, then Play when the skip leaves it enabled, with the buttons' own
// code: the desktop is told the outcome once, never the stop between.
void NextEntry(HWND hwnd) {
    if (!IsWindowEnabled(player.hwndSkip)) return;
    SkipItem(hwnd);
    if (IsWindowEnabled(player.hwndPlay)) PlayQueueTop(hwnd);
}

// Steps the volume to `level` by the buttons' clicks; 0 or VOLUME_LEVELS + 1
// is one click past the end, which the button there refuses with its box.
void ClickVolumeTo(HWND hwnd, int level) {
    if (level < 0) level = 0;
    if (level > VOLUME_LEVELS + 1) level = VOLUME_LEVELS + 1;
    int steps = level - VolumeLevel();
    for (int i = 0; i < steps; ++i) Click(hwnd, player.hwndVolUp, IDC_VOLUP);
    for (int i = 0; i > steps; --i) Click(hwnd, player.hwndVolDown, IDC_VOLDOWN);
}

// Steps the volume to the level nearest to `wanted` (0 to MCV_FULL).
void StepVolumeTo(HWND hwnd, UINT wanted) {
    int level = (int)((wanted * VOLUME_LEVELS + MCV_FULL / 2) / MCV_FULL);
    ClickVolumeTo(hwnd, level < 1 ? 1 : level);
}

// The files the desktop asked to open so far, looked at one by one for at
// most OPEN_SLICE_MS, or OPEN_SLICE_FILES of them: the platform offers the
// rest in a command that comes after the window's input, so that the
// input is answered between the slices.
#define OPEN_SLICE_MS 20
#define OPEN_SLICE_FILES HANDOFF_CHUNK

void OpenRequestedFiles(HWND hwnd) {
    char szPath[MAX_PATH];
    HANDEDFILE file;
    file.szName = szPath;
    DWORD dwStart = GetTickCount();
    int count = 0;
    while (count < OPEN_SLICE_FILES && GetTickCount() - dwStart < OPEN_SLICE_MS &&
           MediaControlsTakeOpen(szPath, sizeof szPath, &file.dwRefused)) {
        GatherFiles(hwnd, 1, &file, FALSE);
        ++count;
    }
    if (count) FinishHandOff(hwnd);
}

// The seek asked for, unless the item it was asked in has gone since.
void SeekAsAsked(HWND hwnd) {
    MEDIACONTROLSEEK seek;
    if (!MediaControlsTakeSeek(&seek) || seek.dwItem != player.wDeviceID) return;
    if (seek.fRelative)
        SeekBy(hwnd, seek.lTo);
    else
        SeekTo(hwnd, (DWORD)seek.lTo);
}

// Requests that click a button: none while a box is open, as no click is taken then.
BOOL IsClickRequest(int command) {
    return command <= MCC_NEXT || command == MCC_VOLUME || command == MCC_VOLUME_LEVEL;
}

}  // namespace

// The keyboard's media keys while the window has the focus: each the media
// controls' request of the same meaning. Previous does nothing there, nor here.
BOOL OnAppCommand(HWND hwnd, int command) {
    switch (command) {
    case APPCOMMAND_MEDIA_PLAY_PAUSE: return OnMediaCommand(hwnd, IDM_MEDIA_FIRST + MCC_PLAYPAUSE, 0);
    case APPCOMMAND_MEDIA_STOP: return OnMediaCommand(hwnd, IDM_MEDIA_FIRST + MCC_STOP, 0);
    case APPCOMMAND_MEDIA_NEXTTRACK: return OnMediaCommand(hwnd, IDM_MEDIA_FIRST + MCC_NEXT, 0);
    case APPCOMMAND_MEDIA_PREVIOUSTRACK: return TRUE;
    }
    return FALSE;
}

BOOL OnMediaCommand(HWND hwnd, int id, UINT codeNotify) {
    if (id < IDM_MEDIA_FIRST || id >= IDM_MEDIA_FIRST + MCC_COUNT) return FALSE;
    if (IsClickRequest(id - IDM_MEDIA_FIRST) && !IsWindowEnabled(hwnd)) return TRUE;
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
    case MCC_NEXT: NextEntry(hwnd); break;
    case MCC_RAISE:
        ShowWindow(hwnd, SW_SHOWNORMAL);
        SetForegroundWindow(hwnd);
        break;
    case MCC_QUIT: SendMessageA(hwnd, WM_CLOSE, 0, 0); break;
    case MCC_OPEN: OpenRequestedFiles(hwnd); break;
    case MCC_VOLUME: StepVolumeTo(hwnd, codeNotify); break;
    case MCC_VOLUME_LEVEL: ClickVolumeTo(hwnd, (short)codeNotify); break;
    case MCC_SEEK: SeekAsAsked(hwnd); break;
    }
    return TRUE;
}
