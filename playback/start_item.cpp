/*
 * Starts the queue's top entry through MCI and records the outcome in the shared player state.
 * PlayQueueTop closes the device of the previous item, opens the new file, reads its length and
 * plays it. The timer, the flags and the buttons change only once the play command has succeeded.
 */
#include <cstring>

#include "browse/browse.h"
#include "playback/playback.h"

namespace {

void SetTransportAfterStart(void) {
    EnableWindow(player.hwndPlay, FALSE);
    EnableWindow(player.hwndPause, TRUE);
    EnableWindow(player.hwndSkip, TRUE);
    EnableWindow(player.hwndStop, TRUE);
    EnableWindow(player.hwndRemove, FALSE);
}

}  // namespace

const char* DeviceType(void) {
    switch (player.nFileType) {
    case FT_VIDEO: return "avivideo";
    case FT_MIDI: return "sequencer";
    default: return "waveaudio";
    }
}

// szNowPlaying and szCurrentName: the file name of szFile without directory or extension.
void SetBaseName(void) {
    char szName[_MAX_FNAME];
    _splitpath(player.szFile, NULL, NULL, szName, NULL);
    strcpy(player.szNowPlaying, szName);
    strcpy(player.szCurrentName, szName);
}

// Reads player.dwMciError, so the failing command's result must be stored there first.
void ReportMediaError(HWND hwnd, const char* caption) {
    mciGetErrorStringA(player.dwMciError, player.szMessage, sizeof player.szMessage);
    MessageBoxA(hwnd, player.szMessage, caption, MB_OK);
}

void ResetProgressBar(HWND hwnd) {
    InvalidateRect(hwnd, &player.rcProgress, TRUE);
    player.nProgress = 0;
    // Left and right are equal, so the bar starts with no width. With cxChar 8 and cyChar 16, both
    // are 108 (108.8 cut), the top is 264 and the bottom 268.
    player.rcBar.left = player.rcBar.right = (LONG)(13.6 * (double)player.cxChar);
    player.rcBar.top = (LONG)(16.5 * (double)player.cyChar);
    player.rcBar.bottom = (LONG)(16.5 * (double)player.cyChar + 4);
}

void EmptyLength(HWND hwnd) {
    memset(player.szLength, 0, sizeof player.szLength);
    InvalidateRect(hwnd, &player.rcLength, TRUE);
}

void PlayQueueTop(HWND hwnd) {
    ResetProgressBar(hwnd);
    // When no entry can be read, the progress bar is already reset but the device opened earlier
    // is left alone.
    if (!ReadListEntry(player.hwndQueue, 0, player.szFile)) return;
    strcpy(player.szStartedFile, player.szFile);
    SetBaseName();
    mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);

    MCI_OPEN_PARMS open = {};
    // DeviceType follows the selected file type, not the file's extension; everything but video
    // and MIDI opens as waveaudio.
    open.lpstrDeviceType = DeviceType();
    open.lpstrElementName = player.szFile;
    player.dwMciError = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&open);
    if (player.dwMciError) {
        ReportMediaError(hwnd, "Open Device Error");
        return;
    }
    player.wDeviceID = open.wDeviceID;

    MCI_SET_PARMS set = {};
    // The time format must be set before the length is asked for, as MCI answers in the device's
    // current format and dwLength is kept in milliseconds.
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    mciSendCommandA(player.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT, (DWORD_PTR)&set);
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_LENGTH;
    mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
    player.dwLength = (DWORD)status.dwReturn;

    if (player.nFileType == FT_WAVE) ReadWaveHeader();
    FormatLength();
    InvalidateRect(hwnd, &player.rcLength, TRUE);

    MCI_PLAY_PARMS play = {};
    play.dwCallback = (DWORD_PTR)hwnd;
    player.dwMciError = mciSendCommandA(player.wDeviceID, MCI_PLAY, 0, (DWORD_PTR)&play);
    if (player.dwMciError) {
        // The result of this close is not stored, so dwMciError still holds the play error for the
        // message box.
        mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
        ReportMediaError(hwnd, "Play Error");
        return;
    }

    InvalidateRect(hwnd, &player.rcNowPlaying, TRUE);
    // MCI_PLAY without a wait flag returns while the item plays, so progress is followed by a
    // timer tick each second.
    SetTimer(hwnd, TIMER_PROGRESS, 1000, NULL);
    player.fPlaying = 1;
    player.fDirectPlay = 0;
    player.fUserStopped = 0;
    SetTransportAfterStart();
}
