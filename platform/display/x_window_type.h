// Window-manager hints that SDL has no call for, set on an X11 window.
#pragma once

#include <SDL.h>

namespace orv::display {

// Marks a window not yet shown as a modal dialog (_NET_WM_WINDOW_TYPE_DIALOG,
// _NET_WM_STATE_MODAL). Does nothing on other video drivers.
void mark_modal_dialog(SDL_Window* window);

}  // namespace orv::display
