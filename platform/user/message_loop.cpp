// GetMessageA: posted messages, then input, paints, the messages posted to
// come after input, and timers; otherwise
// the thread sleeps in the display driver until input or the next timer.
#include "platform/display/clock.h"
#include "platform/display/driver.h"
#include "platform/gdi/font.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"

namespace orv::user {

namespace {

// Translates the events the driver holds until one gives an input message.
// The rest wait in the driver: a modal loop that this message starts (menu
// tracking) sees them raw, as a release in the same millisecond as its press.
void translate_next_input() {
    display::Event e;
    while (!input_pending() && display::driver().wait_event(e, 0)) handle_event(e);
}

bool posted_or_quit(MSG& msg) {
    if (pop_posted(msg)) return true;
    int code;
    if (!take_quit(code)) return false;
    msg = MSG{};
    msg.message = WM_QUIT;
    msg.wParam = WPARAM(code);
    return true;
}

bool next_message(MSG& msg) {
    if (posted_or_quit(msg)) return true;
    translate_next_input();
    // A modal tracker's filter may have posted while it took the events.
    if (posted_or_quit(msg)) return true;
    if (pop_input(msg)) return true;
    if (next_paint_message(msg)) return true;
    if (pop_after_input(msg)) return true;
    return next_timer_message(msg, display::clock().now_ms());
}

}  // namespace

}  // namespace orv::user

// Window and range filters are not supported: every message is returned.
BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND, UINT, UINT) {
    using namespace orv::user;
    orv::display::Driver& driver = orv::display::driver();
    driver.loop_ran();
    MSG msg;
    while (!next_message(msg)) {
        present_all();
        orv::gdi::Font::keep_glyphs_drawn();  // the first frame shows
        orv::display::Event e;
        driver.loop_waits();
        bool got = driver.wait_event(e, next_timer_deadline());
        driver.loop_ran();
        if (got) handle_event(e);
    }
    if (lpMsg) *lpMsg = msg;
    return msg.message != WM_QUIT;
}
