/*
 * Publishes after the timer's own work, so the desktop gets the updated state.
 */
#include "app/app.h"
#include "app/media_controls.h"
#include "browse/browse.h"
#include "playback/playback.h"

void OnTimer(HWND hwnd, UINT id) {
    if (id == TIMER_PROGRESS) PollProgress(hwnd);
    if (id == TIMER_TITLE) EndTitlePeek(hwnd);
    PublishMediaState();
}
