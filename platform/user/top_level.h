// Binding of top-level windows to the display driver's native windows.
#pragma once

#include "platform/display/driver.h"
#include "platform/user/window.h"

namespace orv::user {

// Creates the native window for `w` at its current outer size, hidden.
void create_native(Window* w);
void destroy_native(Window* w);
Window* from_native(display::NativeWindow* n);
// Shows the program's icon on the native window: its class's or its owner's.
void apply_icon(Window* w);

// Outer window size of a top-level window from its native surface size and back.
SIZE native_size_for(const Window* w);

}  // namespace orv::user
