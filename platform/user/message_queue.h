// The thread's queue of posted messages, input messages and tasks.
#pragma once

#include <functional>

#include "platform/platform.h"

namespace orv::user {

// Thread-safe: may be called from any thread; wakes a waiting GetMessageA.
void post_message(const MSG& msg);
void post_task(std::function<void()> task);
// A message delivered after the input and the paints waiting, as a timer's
// is: work offered to the window in parts lets it answer between them.
void post_after_input(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Next posted message (tasks run on the way); false when none.
bool pop_posted(MSG& msg);
bool pop_after_input(MSG& msg);
// The exit code once PostQuitMessage was called and not yet delivered.
bool take_quit(int& exit_code);

// Runs messages until `running` turns false or a quit arrives (which is
// posted again for the outer loop). Used by modal boxes and menus.
void run_modal_loop(const std::function<bool()>& running);

DWORD message_time();

}  // namespace orv::user
