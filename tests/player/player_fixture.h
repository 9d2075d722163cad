// Runs the real player under the harness and lets a test watch the
// commands its main window receives.
#pragma once

#include <cstring>
#include <vector>

#include "app/player_state.h"
#include "platform/testing/harness.h"

namespace player_test {

struct Command {
    int id;
    UINT code;
    HWND control;
};

// Commands that reached the main window since the spy was installed.
std::vector<Command>& commands();

// Wraps the main window's procedure to record WM_COMMAND before it runs.
void install_command_spy(orv::testing::Harness& h, HWND main);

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
