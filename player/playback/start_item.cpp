#include <cstring>

#include "player/browse/browse.h"
#include "player/desktop/desktop.h"
#include "player/playback/playback.h"
#include "player/state/buttons.h"

namespace {

// The type follows player.nFileType, not the extension of szFile.
const char* DeviceType(void) {
    switch (player.nFileType) {
    case FT_VIDEO: return "avivideo";
    case FT_MIDI: return "sequencer";
    default: return "waveaudio";
    }
}

MCIERROR OpenItem(void) {
    MCI_OPEN_PARMS open = {};
    open.lpstrDeviceType = DeviceType();
    open.lpstrElementName = player.szFile;
    MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&open);
    // The id is stored only on success; a failed open leaves the earlier one in player.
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
    // Sent without MCI_NOTIFY, so no message announces the end of the item; PollProgress finds it
    // by asking for the mode.
    MCIERROR error = mciSendCommandA(player.wDeviceID, MCI_PLAY, 0, (DWORD_PTR)&play);
    if (error) mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
    return error;
}

// The length text, and for a wave item its recorded format.
void DescribeItem(HWND hwnd) {
    if (player.nFileType == FT_WAVE) ReadWaveHeader();
    InvalidateLength(hwnd);
    FormatLength();
    InvalidateLength(hwnd);
}

}  // namespace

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
    // Equal left and right edges make an empty bar. With cxChar 8 both are 108, cut from 108.8.
    player.rcBar.left = player.rcBar.right = (LONG)(13.6 * (double)player.cxChar);
    player.rcBar.top = (LONG)(16.5 * (double)player.cyChar);
    player.rcBar.bottom = (LONG)(16.5 * (double)player.cyChar + 4 * GetSystemMetrics(SM_CYBORDER));
}

void EmptyLength(HWND hwnd) {
    InvalidateLength(hwnd);
    memset(player.szLength, 0, sizeof player.szLength);
}

void MarkStarted(HWND hwnd, int direct) {
    InvalidateRect(hwnd, &player.rcNowPlaying, TRUE);
    SetTimer(hwnd, TIMER_PROGRESS, POLL_PERIOD_MS, NULL);
    player.fPlaying = 1;
    player.fDirectPlay = direct;
    player.fUserStopped = 0;
}

// Open, time format, length and play. A start from the queue looks only at
// the results of the open and the play (a failed length query leaves
// dwLength 0) and describes the item before the play; a direct play reports
// each step that fails and describes the item after a play that succeeded.
const char* StartDevice(HWND hwnd, int direct) {
    if ((player.dwMciError = OpenItem()) != 0) return "Open Device Error";
    MCIERROR error = SetMilliseconds();
    if (direct && (player.dwMciError = error) != 0) return "Set Time Format Error";
    DWORD length;
    error = QueryLength(&length);
    if (direct && (player.dwMciError = error) != 0) return "Get File Length Error";
    player.dwLength = length;
    if (!direct) DescribeItem(hwnd);
    if ((player.dwMciError = PlayItem(hwnd)) != 0) return "Play Error";
    if (direct) DescribeItem(hwnd);
    return NULL;
}

void PlayQueueTop(HWND hwnd) {
    ResetProgressBar(hwnd);
    if (!ReadListEntry(player.hwndQueue, 0, player.szFile)) return;
    strcpy(player.szStartedFile, player.szFile);
    player.fStartedQueued = 1;
    SetBaseName();
    mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
    if (const char* caption = StartDevice(hwnd, 0)) {
        ReportMediaError(hwnd, caption);
        return;
    }
    MarkStarted(hwnd, 0);
    SetTransportButtons(FALSE, TRUE, TRUE, TRUE, FALSE);
}
