// The window's name in the form that clients reading only the legacy
// property understand, beside the UTF-8 one SDL sets.
#pragma once

#include <SDL.h>

#include <string>

namespace orv::display {

// Sets WM_NAME and WM_ICON_NAME to `title` (UTF-8) as the ICCCM has them: a
// STRING in Latin-1 where every character has one, else COMPOUND_TEXT. Does
// nothing on other video drivers.
void set_legacy_name(SDL_Window* window, const std::string& title);

}  // namespace orv::display
