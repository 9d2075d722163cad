// Helpers for the player's scenario tests, which run the real WinMain under the harness.
#pragma once

#include <cstring>
#include <vector>

#include "app/player_state.h"
#include "platform/testing/harness.h"

namespace player_test {

// A copy of the player's state, for checking that something changed nothing.
struct Snapshot {
    PlayerState state;
    char title[64];
    bool enabled[10];
    int queue_count;
    int files_count;
    int files_selection;
    HWND focus;

    bool operator==(const Snapshot& o) const;
};
Snapshot snapshot();

}  // namespace player_test
