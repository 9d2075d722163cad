/*
 * Shuts the player down; StopMediaControls clears fPublishing, so later PublishMediaState calls
 * return at once.
 */
#include "app/app.h"
#include "app/media_controls.h"
#include "playback/playback.h"

void OnDestroy(HWND hwnd) {
    StopMediaControls();
    RestoreWaveVolume();
    KillTimer(hwnd, TIMER_PROGRESS);
    KillTimer(hwnd, TIMER_TITLE);
    PostQuitMessage(0);
}
