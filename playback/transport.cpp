#include "playback/playback.h"

// Pause, skip, stop and the progress poll are still to come.
void PauseResume(HWND) {}
void SkipItem(HWND) {}
void StopPlayback(HWND) {}
void PollProgress(HWND) {}

void ExitPlayer(HWND hwnd) {
    mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
    DestroyWindow(hwnd);
}
