/*
 * Converts the title to a legacy text property and sets it as both window name and icon name.
 */
#include "platform/display/x_window_name.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orv::display {

void set_legacy_name(SDL_Window* window, const std::string& title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    char* list[] = {const_cast<char*>(title.c_str())};
    XTextProperty name{};
    // Only negative results are failures; a positive one counts characters that could not be
    // converted, and the name is still set.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) < Success) return;
    XSetWMName(display, info.info.x11.window, &name);
    XSetWMIconName(display, info.info.x11.window, &name);
    XFree(name.value);
    XFlush(display);
}

}  // namespace orv::display
