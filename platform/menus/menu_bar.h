// Owns: the menu bar, popups, their layout, painting and tracking, and accelerators.
// May include: platform/user platform/gdi platform/display
//
// The menu bar across the top of a top-level window's surface, drawn and
// tracked for the window layer once installed.
#pragma once

namespace orv::menus {

// Gives every window with a menu its bar; once per process is enough.
void install_menu_bar();

}  // namespace orv::menus
