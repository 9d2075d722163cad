// Turning the display driver's input events into window messages.
#pragma once

#include <functional>

#include "platform/display/driver.h"
#include "platform/platform.h"

namespace orv::user {

// Translates one driver event into the input queue (mouse and key messages,
// close requests). A filter set by a modal tracker sees raw events first.
void handle_event(const display::Event& e);
bool pop_input(MSG& msg);
bool input_pending();

using InputFilter = std::function<bool(const display::Event&)>;
// Installs `filter` (empty to remove) and returns the one it replaces.
InputFilter set_input_filter(InputFilter filter);

// Key state as GetKeyState reports it.
void set_key_down(UINT vk, bool down);
bool key_down(UINT vk);

}  // namespace orv::user
