#include "platform/display/x_window_type.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace orv::display {

namespace {

struct XWindow {
    Display* display = nullptr;
    ::Window window = 0;
};

// The X window under an SDL window; no display on other video drivers.
XWindow x_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return XWindow{info.info.x11.display, info.info.x11.window};
}

// _MOTIF_WM_HINTS: which functions the window manager offers and which
// decorations it draws.
struct MotifHints {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
};
constexpr unsigned long kMotifFunctions = 1, kMotifDecorations = 2;
constexpr unsigned long kMotifMove = 4, kMotifMinimize = 8, kMotifClose = 32;
constexpr unsigned long kMotifBorder = 2, kMotifTitle = 8, kMotifMenu = 16, kMotifMinimizeButton = 32;

}  // namespace

void mark_modal_dialog(SDL_Window* window) {
    auto [display, xwindow] = x_window(window);
    if (!display) return;
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
    // SDL has written the states it knows; a window that is not mapped yet owns its _NET_WM_STATE.
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(&modal), 1);
    XFlush(display);
}

void mark_fixed_size(SDL_Window* window) {
    auto [display, xwindow] = x_window(window);
    if (!display) return;
    MotifHints hints{kMotifFunctions | kMotifDecorations, kMotifMove | kMotifMinimize | kMotifClose,
                     kMotifBorder | kMotifTitle | kMotifMenu | kMotifMinimizeButton, 0, 0};
    Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints), 5);
    XFlush(display);
}

}  // namespace orv::display
