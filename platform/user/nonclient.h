// The parts of a top-level window outside its client area: the menu bar.
// The window layer only calls them; the menus layer installs what they do.
#pragma once

#include "platform/user/window.h"

namespace orv::user {

struct MenuBarHandlers {
    // Draws the menu bar of `top` onto its surface.
    void (*paint)(Window* top);
    // A press in the menu bar at surface point (x, y): tracks the menu modally.
    void (*track_mouse)(Window* top, int x, int y);
    // Keyboard access: F10 or a lone Alt (mnemonic 0), or Alt+mnemonic.
    void (*track_keyboard)(Window* top, char mnemonic);
};
void install_menu_bar(const MenuBarHandlers& handlers);

// Each does nothing until a menu bar is installed.
void paint_menu_bar(Window* top);
void track_menu_bar_mouse(Window* top, int x, int y);
void track_menu_bar_keyboard(Window* top, char mnemonic);

}  // namespace orv::user
