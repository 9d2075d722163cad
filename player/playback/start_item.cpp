#include <cstring>

#include "player/browse/browse.h"
#include "player/desktop/desktop.h"
#include "player/playback/playback.h"
#include "player/state/buttons.h"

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

void ReportMediaError(HWND hwnd, const char* caption) {
    mciGetErrorStringA(player.dwMciError, player.szMessage, sizeof player.szMessage);
    // The desktop's media controls say what the failure left while the box is up.
    PublishMediaState();
    MessageBoxA(hwnd, player.szMessage, caption, MB_OK);
}

void ResetProgressBar(HWND hwnd) {
    InvalidateRect(hwnd, &player.rcProgress, TRUE);
    player.nProgress = 0;
    player.rcBar.left = player.rcBar.right = (LONG)(13.6 * (double)player.cxChar);
    player.rcBar.top = (LONG)(16.5 * (double)player.cyChar);
    player.rcBar.bottom = (LONG)(16.5 * (double)player.cyChar + 4 * GetSystemMetrics(SM_CYBORDER));
}

void EmptyLength(HWND hwnd) {
    memset(player.szLength, 0, sizeof player.szLength);
    InvalidateRect(hwnd, &player.rcLength, TRUE);
}

MCIERROR OpenItem(void) {
    MCI_OPEN_PARMS open = {};
    open.lpstrDeviceType = DeviceType();
    open.lpstrElementName = player.szFile;
    MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&open);
    if (!error) player.wDeviceID = open.wDeviceID;
    return error;
}

MCIERROR SetMilliseconds(void) {
    MCI_SET_PARMS set = {};
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    return mciSendCommandA(player.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT, (DWORD_PTR)&set);
}

MCIERROR QueryLength(DWORD* length) {
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_LENGTH;
    MCIERROR error = mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
    *length = (DWORD)status.dwReturn;
    return error;
}

MCIERROR PlayItem(HWND hwnd) {
    MCI_PLAY_PARMS play = {};
    play.dwCallback = (DWORD_PTR)hwnd;
    MCIERROR error = mciSendCommandA(player.wDeviceID, MCI_PLAY, 0, (DWORD_PTR)&play);
    if (error) mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
    return error;
}

void MarkStarted(HWND hwnd, int direct) {
    InvalidateRect(hwnd, &player.rcNowPlaying, TRUE);
    SetTimer(hwnd, TIMER_PROGRESS, 1000, NULL);
    player.fPlaying = 1;
    player.fDirectPlay = direct;
    player.fUserStopped = 0;
}

void PlayQueueTop(HWND hwnd) {
    ResetProgressBar(hwnd);
    if (!ReadListEntry(player.hwndQueue, 0, player.szFile)) return;
    strcpy(player.szStartedFile, player.szFile);
    player.fStartedQueued = 1;
    SetBaseName();
    mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
    player.dwMciError = OpenItem();
    if (player.dwMciError) {
        ReportMediaError(hwnd, "Open Device Error");
        return;
    }
    SetMilliseconds();
    QueryLength(&player.dwLength);
    if (player.nFileType == FT_WAVE) ReadWaveHeader();
    FormatLength();
    InvalidateRect(hwnd, &player.rcLength, TRUE);
    player.dwMciError = PlayItem(hwnd);
    if (player.dwMciError) {
        ReportMediaError(hwnd, "Play Error");
        return;
    }
    MarkStarted(hwnd, 0);
    SetTransportButtons(FALSE, TRUE, TRUE, TRUE, FALSE);
}
