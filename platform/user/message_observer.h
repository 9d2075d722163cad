// Lets the test harness watch every message sent to a window procedure.
#pragma once

#include "platform/platform.h"

namespace orv::user {

using MessageObserver = void (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void set_message_observer(MessageObserver observer);  // nullptr: none

}  // namespace orv::user
