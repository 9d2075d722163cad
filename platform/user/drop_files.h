// Files dropped on a top-level window, handed to it as WM_DROPFILES.
#pragma once

#include "platform/display/driver.h"

namespace orv::user {

struct Window;

// Posts one WM_DROPFILES for a drop on `top`, when it accepts files and is
// enabled; a drop it does not take is lost.
void deliver_drop(Window* top, const display::Event& drop);

}  // namespace orv::user
