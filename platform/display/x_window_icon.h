// The window's icon for an X11 window manager, in several sizes.
#pragma once

#include <SDL.h>

#include "platform/gdi/surface.h"

namespace orv::display {

// Sets _NET_WM_ICON to `icon` and to it resampled at 16, 24, 48 and 64
// pixels, so that a task bar or switcher picks a size drawn for it rather
// than scaling one itself. Does nothing on other video drivers.
void set_icon_sizes(SDL_Window* window, const gdi::Surface& icon);

}  // namespace orv::display
