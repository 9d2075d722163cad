// X windows that another client destroys under SDL, which does not notice.
#pragma once

#include <SDL.h>

namespace orv::display {

// The X window that shows an SDL window; 0 when it is not on X11.
unsigned long x_window_of(SDL_Window* window);
// The window that an X DestroyNotify names; 0 for any other event.
unsigned long x_destroyed_window(const SDL_SysWMmsg& msg);

}  // namespace orv::display
