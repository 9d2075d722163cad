/*
 * Passes each flag to its own button, so a caller always states all five and none keeps an earlier
 * state.
 */
#include "player/state/buttons.h"

#include "player/state/player_state.h"

void SetTransportButtons(BOOL play, BOOL pause, BOOL skip, BOOL stop, BOOL remove) {
    EnableWindow(player.hwndPlay, play);
    EnableWindow(player.hwndPause, pause);
    EnableWindow(player.hwndSkip, skip);
    EnableWindow(player.hwndStop, stop);
    EnableWindow(player.hwndRemove, remove);
}
