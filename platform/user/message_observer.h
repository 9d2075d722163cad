// Lets the test harness watch every message sent to a window procedure.
#pragma once

#include "platform/platform.h"

namespace orv::user {

using MessageObserver = void (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void set_message_observer(MessageObserver observer);  // nullptr: none

// Lets the accessibility face hear, after the window procedure, of every
// message a window was sent and what the procedure returned.
using HandledObserver = void (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result);
void set_handled_observer(HandledObserver observer);  // nullptr: none

}  // namespace orv::user
