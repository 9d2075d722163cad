/*
 * Gathers the player's state into one MEDIACONTROLSTATE and hands it to the desktop's media
 * controls. Each publish builds the whole snapshot afresh from `player`, so a caller changes the
 * player first and then publishes. Nothing goes out unless StartMediaControls has set fPublishing,
 * and StopMediaControls clears it again.
 */
#include "player/desktop/desktop.h"

#include <cstring>

namespace {

const LPCSTR kMimeTypes[] = {"audio/x-wav", "audio/midi", "video/x-msvideo"};

#define VOLUME_LEVEL_STEP 0x1000

// The device of the item shown: its position, or FALSE when none is open.
BOOL ItemPosition(DWORD* pdwPosition) {
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_POSITION;
    if (mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status)) return FALSE;
    *pdwPosition = (DWORD)status.dwReturn;
    return TRUE;
}

}  // namespace

// Both halves of dwVolume carry the same level, so the low one suffices: 0x80008000 gives 0x8000 /
// 0x1000 = 8.
int VolumeLevel(void) { return (int)(LOWORD(player.dwVolume) / VOLUME_LEVEL_STEP); }

void StartMediaControls(HWND hwnd) {
    player.fPublishing = MediaControlsStart(hwnd, IDM_MEDIA_FIRST, szAppName, "orvelline", kMimeTypes,
                                            sizeof kMimeTypes / sizeof kMimeTypes[0]);
    PublishMediaState();
}

void StopMediaControls(void) {
    MediaControlsStop();
    player.fPublishing = FALSE;
}

void PublishMediaState(void) {
    if (!player.fPublishing) return;
    MEDIACONTROLSTATE state = {};
    DWORD dwPosition = 0;
    // Without a playing item or a readable position the item fields stay zero, while volume and
    // buttons still go out.
    if (player.fPlaying && ItemPosition(&dwPosition)) {
        state.nStatus = player.fPaused ? MCS_PAUSED : MCS_PLAYING;
        state.dwItem = player.wDeviceID;
        strcpy(state.szTitle, player.szNowPlaying);
        strcpy(state.szPath, player.szStartedFile);
        state.dwLength = player.dwLength;
        state.dwPosition = dwPosition;
        state.fCanSeek = TRUE;
    }
    state.dwSeeks = player.dwSeeks;
    state.nLevel = VolumeLevel();
    state.nLevels = VOLUME_LEVELS;
    state.fCanPlay = IsWindowEnabled(player.hwndPlay) || IsWindowEnabled(player.hwndPause);
    state.fCanPause = IsWindowEnabled(player.hwndPause);
    state.fCanGoNext = IsWindowEnabled(player.hwndSkip);
    MediaControlsPublish(&state);
}
