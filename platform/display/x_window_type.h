// Window-manager hints that SDL has no call for, set on an X11 window.
#pragma once

#include <SDL.h>

namespace orv::display {

// Marks a window not yet shown as a modal dialog (_NET_WM_WINDOW_TYPE_DIALOG,
// _NET_WM_STATE_MODAL). Does nothing on other video drivers.
void mark_modal_dialog(SDL_Window* window);
// Tells the window manager that a window not yet shown has a fixed size:
// _MOTIF_WM_HINTS with neither a resize nor a maximize function, border or
// button. The size hints (minimum = maximum) are SDL's. Does nothing on
// other video drivers.
void mark_fixed_size(SDL_Window* window);

}  // namespace orv::display
