// Moving within the item that plays or is paused: to a point of the progress
// bar, by a step of the keys, or where the desktop asks. The device keeps
// its mode; a point at or past the length ends the item, and the bar shows
// the new point at once.
#include "player/playback/playback.h"

namespace {

DWORD ItemPosition(void) {
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_POSITION;
    mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
    return (DWORD)status.dwReturn;
}

// The device moved to `dwTo`; FALSE when no item plays or is paused.
BOOL MoveDevice(HWND hwnd, DWORD dwTo) {
    if (!player.fPlaying) return FALSE;
    MCI_SEEK_PARMS seek = {};
    seek.dwTo = dwTo;
    if (mciSendCommandA(player.wDeviceID, MCI_SEEK, MCI_TO, (DWORD_PTR)&seek)) return FALSE;
    ++player.dwSeeks;
    // Paused, the end is not polled for: the poll goes on, as at a resume,
    // and finds the item ended as a played one ends.
    if (player.fPaused && dwTo >= player.dwLength) ShowResumed(hwnd);
    return TRUE;
}

// The bar at `nProgress` pixels; with a length of 0 it keeps its width.
void ShowProgress(HWND hwnd, int nProgress) {
    if (player.dwLength != 0) player.nProgress = nProgress;
    player.rcBar.right = player.rcBar.left + player.nProgress;
    InvalidateRect(hwnd, &player.rcProgress, TRUE);
}

}  // namespace

int BarPixel(int x) {
    int pixel = x - (int)player.rcBar.left;
    if (pixel < 0) return 0;
    return pixel > BAR_PIXELS ? BAR_PIXELS : pixel;
}

void SeekTo(HWND hwnd, DWORD dwTo) {
    if (!MoveDevice(hwnd, dwTo)) return;
    unsigned long long progress = player.dwLength ? (unsigned long long)dwTo * BAR_PIXELS / player.dwLength : 0;
    ShowProgress(hwnd, progress > BAR_PIXELS ? BAR_PIXELS : (int)progress);
}

void SeekBy(HWND hwnd, long lOffset) {
    if (!player.fPlaying) return;
    long long to = (long long)ItemPosition() + lOffset;
    if (to < 0) to = 0;
    SeekTo(hwnd, to > 0xFFFFFFFFLL ? 0xFFFFFFFF : (DWORD)to);
}

BOOL SeekToBarPoint(HWND hwnd, int x) {
    int pixel = BarPixel(x);
    if (!MoveDevice(hwnd, (DWORD)((unsigned long long)pixel * player.dwLength / BAR_PIXELS))) return FALSE;
    ShowProgress(hwnd, pixel);
    return TRUE;
}
