// How the windows' parts are placed and named, for the accessible objects.
// Window thread only.
#pragma once

#include <string>

#include "platform/a11y/painted_text.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"

namespace orv::a11y {

enum class WindowKind { Main, MessageBox, Help, Video, Button, List, Other };
WindowKind kind_of(const user::Window* w);

// Where a window's client (0, 0) lies on the screen.
POINT client_on_screen(const user::Window* w);
RECT offset(RECT r, POINT by);
POINT offset_point(POINT p, POINT by);

// The painted text that labels the control: the nearest above it that
// overlaps it across; empty when none does.
std::string label_above(const user::Window* control);

// The window's menu bar, or nullptr when it has none or an empty one.
user::Menu* menu_bar_of(const user::Window* top);
// The popup of bar item `index`, or nullptr.
user::Menu* popup_of(const user::Window* top, int index);

}  // namespace orv::a11y
