// The name a player holds on the session bus for its display, besides the
// media player name of the desktop's convention.
#pragma once

#include <string>

namespace orv::bus {

// The name of the player of the display this copy opens (DISPLAY, or
// WAYLAND_DISPLAY when SDL is to use Wayland): files given to a second copy
// on the same display go to it; a copy on another display opens its own.
std::string display_player_name();

}  // namespace orv::bus
