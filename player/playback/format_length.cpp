#include <cstdio>

#include "player/playback/playback.h"

// szLength: whole minutes (at least two digits), ":" and two digits of seconds.
void FormatLength(void) {
    DWORD seconds = player.dwLength / 1000;
    snprintf(player.szLength, sizeof player.szLength, "%02lu:%02lu", (unsigned long)(seconds / 60),
             (unsigned long)(seconds % 60));
}
