// The probe program set up for the control tests: its loop offers every
// message to IsDialogMessageA, as the player's loop does, and the commands
// its window receives are recorded.
#pragma once

#include <functional>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/harness.h"

namespace host {

struct Command {
    WORD id;
    WORD code;
    HWND control;
};

struct Options {
    int width = 400, height = 300;  // outer size
    std::function<void(HWND)> on_create;
};

struct Host {
    Options options;
    HWND main = nullptr;
    std::vector<Command> commands;
};

Host& host();
void start(orv::testing::Harness& h, Options options = {});

HWND button(HWND parent, const char* text, int id, RECT r, DWORD style = 0);
HWND listbox(HWND parent, int id, RECT r, DWORD style, DWORD ex_style = 0);

}  // namespace host
