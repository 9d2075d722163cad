// Modal operation of a top-level window's menu bar by mouse and keyboard
// (track_menu_bar_mouse and track_menu_bar_keyboard of nonclient.h). While
// it runs, every raw input event goes to the tracker first; timers, paints
// and posted messages go on through the modal loop.
#pragma once

#include "platform/user/window.h"

namespace orv::user {

// The bar item highlighted while the menu of `top` is tracked, else -1.
int tracked_bar_item(const Window* top);

}  // namespace orv::user
