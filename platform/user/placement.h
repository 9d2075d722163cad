// Where an owned top-level window opens when the program places it: centred
// on its owner or beside it, inside the screen's work area either way.
#pragma once

#include "platform/platform.h"

namespace orv::user {

// The part of the screen that windows may take, panels left out: no window
// the program sizes itself is larger.
RECT work_area();
// `outer` cut down to the work area's size.
SIZE within_work_area(SIZE outer);

// The top-left corner for a window of outer size `outer`. Without an owner,
// the desktop's default place.
POINT centred_on(HWND owner, SIZE outer);
// To the right of the owner, else to its left, below or above it: the first
// side with room, so that the owner's controls stay in sight.
POINT beside(HWND owner, SIZE outer);

}  // namespace orv::user
