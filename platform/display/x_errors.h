// Errors of the X connections that SDL opens.
#pragma once

namespace orv::display {

// SDL wakes its waiting thread with an event sent to one of the program's
// windows over a second connection; the server may take that event after the
// window's destruction on the first connection. The BadWindow that comes back
// is harmless, but Xlib's default handler would end the program with 1.
// Installs a handler that drops that one error and hands on all others;
// called before SDL_Init, so that SDL's own handler hands on to it.
void tolerate_late_wakeups();

}  // namespace orv::display
