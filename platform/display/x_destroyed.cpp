/*
 * Finds the X ids behind SDL's windows and events, so that the SDL driver can match a destroyed
 * window to its own entry.
 */
#include "platform/display/x_destroyed.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace orv::display {

unsigned long x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

unsigned long x_destroyed_window(const SDL_SysWMmsg& msg) {
    if (msg.subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& e = msg.msg.x11.event;
    return e.type == DestroyNotify ? e.xdestroywindow.window : 0;
}

}  // namespace orv::display
