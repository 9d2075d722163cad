// A small program for the platform tests: one top-level window of class
// "probe" whose procedure records what it receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/harness.h"

namespace probe {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Options {
    int width = 300, height = 200;   // outer size pinned through WM_GETMINMAXINFO
    bool refuse_create = false;
    const char* menu = nullptr;
    const char* accel = nullptr;
    // Offer every message to IsDialogMessageA first, as the player's loop does.
    bool dialog_keys = false;
    // Runs inside WM_CREATE.
    std::function<void(HWND)> on_create;
    // Replaces the default handling of a message when it returns true.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handle;
};

struct Program {
    Options options;
    std::vector<Received> received;
    HWND main = nullptr;
    HACCEL accel = nullptr;
    int loop_turns = 0;
    bool created = false;

    // Messages of one kind the main window received, in order.
    std::vector<Received> of(UINT message) const;
    bool saw(UINT message) const { return !of(message).empty(); }
    size_t index_of(UINT message) const;
};

Program& program();

// WinMain-like entry: registers "probe", creates the window, runs the loop.
int run();

// Starts the probe program under `h` with `options`.
void start(orv::testing::Harness& h, Options options = {});

}  // namespace probe
