// Modal operation of a top-level window's menu bar by mouse and keyboard. While
// it runs, every raw input event goes to the tracker first; timers, paints
// and posted messages go on through the modal loop.
#pragma once

#include "platform/user/window.h"

namespace orv::menus {

using user::Window;

// A press in the menu bar of `top` at surface point (x, y).
void track_bar_mouse(Window* top, int x, int y);
// F10 or a lone Alt (mnemonic 0), or Alt+mnemonic.
void track_bar_keyboard(Window* top, char mnemonic);
// The bar item highlighted while the menu of `top` is tracked, else -1.
int tracked_bar_item(const Window* top);

}  // namespace orv::menus
