#include "platform/display/x_busy_cursor.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <optional>

namespace orv::display {

namespace {

Display* as_display(void* d) { return static_cast<Display*>(d); }

struct XWindow {
    ::Window id;
    std::string display_name;
};

std::optional<XWindow> x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return XWindow{info.info.x11.window, DisplayString(info.info.x11.display)};
}

}  // namespace

void prepare_x_threads() { XInitThreads(); }

XBusyCursor::~XBusyCursor() {
    if (!display_) return;
    if (watch_) XFreeCursor(as_display(display_), watch_);
    XCloseDisplay(as_display(display_));
}

void XBusyCursor::add(SDL_Window* window) {
    std::optional<XWindow> x = x_window_of(window);
    if (!x) return;
    std::lock_guard lock(mutex_);
    if (display_name_.empty()) display_name_ = x->display_name;
    windows_.push_back(x->id);
}

// Holding the lock while a show syncs, so that a window is never named to
// the server after it is gone.
void XBusyCursor::remove(SDL_Window* window) {
    std::optional<XWindow> x = x_window_of(window);
    if (!x) return;
    std::lock_guard lock(mutex_);
    windows_.erase(std::remove(windows_.begin(), windows_.end(), x->id), windows_.end());
}

bool XBusyCursor::open_display() {
    if (display_) return true;
    if (display_name_.empty()) return false;
    display_ = XOpenDisplay(display_name_.c_str());
    if (display_) watch_ = XCreateFontCursor(as_display(display_), XC_watch);
    return display_ != nullptr;
}

// None gives a window its parent's cursor again, which is what SDL's default cursor is.
void XBusyCursor::show(bool busy) {
    std::lock_guard lock(mutex_);
    if (!open_display()) return;
    Display* d = as_display(display_);
    for (::Window w : windows_) XDefineCursor(d, w, busy ? watch_ : None);
    XSync(d, False);
}

}  // namespace orv::display
