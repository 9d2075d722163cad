#include "app/app.h"
#include "playback/playback.h"

void OnDestroy(HWND hwnd) {
    RestoreWaveVolume();
    KillTimer(hwnd, TIMER_PROGRESS);
    KillTimer(hwnd, TIMER_TITLE);
    PostQuitMessage(0);
}
