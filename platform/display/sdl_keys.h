// SDL key codes to virtual keys.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace orv::display {

// 0 for keys the platform does not use.
UINT virtual_key_from_sdl(SDL_Keycode key);

}  // namespace orv::display
