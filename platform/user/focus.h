// Keyboard focus and mouse capture bookkeeping for windows that go away.
#pragma once

#include "platform/user/window.h"

namespace orv::user {

// Clears focus or capture held by `w` or one of its descendants.
void forget_focus(Window* w);

}  // namespace orv::user
