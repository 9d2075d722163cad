// The menu bar across the top of a top-level window's surface, drawn and
// tracked for the window layer once installed.
//
// menus/ owns the menu bar, popups, their layout, painting and tracking, and
// accelerators. It may call user/ (the menu objects among it), gdi/ and display/.
#pragma once

namespace orv::menus {

// Gives every window with a menu its bar; once per process is enough.
void install_menu_bar();

}  // namespace orv::menus
