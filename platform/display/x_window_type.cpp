/*
 * Sets two window-manager properties on the X11 window behind an SDL window, replacing its type
 * and adding to its states.
 */
#include "platform/display/x_window_type.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace orv::display {

void mark_modal_dialog(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the caller's version from the struct before it fills in the rest.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    ::Window xwindow = info.info.x11.window;
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    // Xlib takes format 32 data as an array of long, 64 bits wide or not, and Atom has that width.
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
    // SDL has written the states it knows; a window that is not mapped yet owns its _NET_WM_STATE.
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(&modal), 1);
    XFlush(display);
}

}  // namespace orv::display
