// The parts of a top-level window outside its client area that the platform
// draws and operates: the menu bar.
#pragma once

#include "platform/user/window.h"

namespace orv::user {

// Draws the menu bar of `top` onto its surface.
void paint_menu_bar(Window* top);
// A press in the menu bar at surface point (x, y): tracks the menu modally.
void track_menu_bar_mouse(Window* top, int x, int y);
// Keyboard access: F10 or a lone Alt (mnemonic 0), or Alt+mnemonic.
void track_menu_bar_keyboard(Window* top, char mnemonic);

}  // namespace orv::user
