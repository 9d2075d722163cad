// The left button on the progress bar's track: the press seeks to the point
// under it and holds the bar, and each move with the button held to another
// point of the bar seeks on, the release last: playing goes on from there.
#include "player/app/app.h"
#include "player/desktop/desktop.h"
#include "player/playback/playback.h"

namespace {

BOOL OnTrack(int x, int y) {
    const RECT& rc = player.rcProgress;
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// The bar held is the item's still: a drag ends with the item it began in.
BOOL HoldsBar(void) { return player.wDragDevice != 0 && player.wDragDevice == player.wDeviceID; }

void SeekHeld(HWND hwnd, int x) {
    if (!HoldsBar() || BarPixel(x) == player.nDragPixel || !SeekToBarPoint(hwnd, x)) return;
    player.nDragPixel = BarPixel(x);
    PublishMediaState();
}

}  // namespace

void OnLButtonDown(HWND hwnd, int x, int y) {
    if (!OnTrack(x, y) || !SeekToBarPoint(hwnd, x)) return;
    player.wDragDevice = player.wDeviceID;
    player.nDragPixel = BarPixel(x);
    SetCapture(hwnd);
    PublishMediaState();
}

void OnMouseMove(HWND hwnd, int x) { SeekHeld(hwnd, x); }

void OnLButtonUp(HWND hwnd, int x) {
    if (!player.wDragDevice) return;
    SeekHeld(hwnd, x);
    ReleaseCapture();
}

void OnCaptureChanged(void) { player.wDragDevice = 0; }
