#include "player/state/player_state.h"

#include <cstring>

const char szAppName[] = "Orvelline";

// Every field not named here starts at zero.
PlayerState player = [] {
    PlayerState ps{};
    ps.fNeedMetrics = 1;
    strcpy(ps.szNowPlaying, "No file selected");
    strcpy(ps.szWaveInfo, "No wave file currently selected");
    return ps;
}();
