/*
 * Replaces Xlib's two error callbacks with ones that write to standard error. A protocol error
 * passes a test for one expected refusal, then a table shared by all connections that lets a kind
 * through once; the handler returns either way, so the program goes on. A lost connection ends the
 * process.
 */
#include "platform/display/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace orv::display {
namespace {

struct ErrorKind {
    unsigned char error_code = 0, request_code = 0, minor_code = 0;
    bool operator==(const ErrorKind&) const = default;
};

// The kinds written so far; past the last slot nothing more is written.
class ErrorsSeen {
public:
    // True the first time a kind is offered.
    bool first(const ErrorKind& kind) {
        // Xlib calls the handler on the thread that reads the error, so two connections may report
        // at the same time.
        std::lock_guard hold(lock_);
        if (std::find(kinds_.begin(), kinds_.begin() + long(count_), kind) != kinds_.begin() + long(count_))
            return false;
        if (count_ == kinds_.size()) return false;
        kinds_[count_++] = kind;
        return true;
    }

private:
    std::mutex lock_;
    std::array<ErrorKind, 64> kinds_{};
    size_t count_ = 0;
};

ErrorsSeen& seen() {
    static ErrorsSeen errors;
    return errors;
}

int on_protocol_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    // The window is not part of the kind: the same refusal on a second window stays silent.
    if (!seen().first(ErrorKind{error->error_code, error->request_code, error->minor_code})) return 0;
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "orvelline: the display refused a request (%s; request %u.%u on 0x%lx); going on\n", text,
                 unsigned(error->request_code), unsigned(error->minor_code), error->resourceid);
    return 0;
}

int on_lost_connection(Display* display) {
    std::fprintf(stderr, "orvelline: the connection to the display %s was lost\n",
                 display ? DisplayString(display) : "");
    // Were this handler to return, Xlib would by default call exit() itself.
    _exit(1);
}

}  // namespace

void install_x_error_handlers() {
    XSetErrorHandler(on_protocol_error);
    XSetIOErrorHandler(on_lost_connection);
}

}  // namespace orv::display
