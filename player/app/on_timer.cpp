/*
 * Runs the handler of the timer that fired, then republishes the player's state.
 */
#include "player/app/app.h"
#include "player/browse/browse.h"
#include "player/desktop/desktop.h"
#include "player/playback/playback.h"

void OnTimer(HWND hwnd, UINT id) {
    if (id == TIMER_PROGRESS) PollProgress(hwnd);
    if (id == TIMER_TITLE) EndTitlePeek(hwnd);
    PublishMediaState();
}
