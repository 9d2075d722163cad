/*
 * Stops the media controls, restores the wave volume, ends both timers and posts the quit message.
 */
#include "player/app/app.h"
#include "player/desktop/desktop.h"
#include "player/playback/playback.h"

void OnDestroy(HWND hwnd) {
    StopMediaControls();
    RestoreWaveVolume();
    KillTimer(hwnd, TIMER_PROGRESS);
    KillTimer(hwnd, TIMER_TITLE);
    PostQuitMessage(0);
}
