#include "platform/display/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace orv::display {
namespace {

XErrorHandler previous = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous ? previous(display, error) : 0;
}

}  // namespace

void tolerate_late_wakeups() {
    XErrorHandler old = XSetErrorHandler(on_x_error);
    if (old != on_x_error) previous = old;
}

}  // namespace orv::display
