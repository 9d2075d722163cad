// Errors of the X connections that SDL opens.
#pragma once

namespace orv::display {

// Installs the program's own handlers, in place of Xlib's, which end the
// program through exit() and so run exit handlers that wait on the display.
// Called before SDL_Init, so that SDL's own handler hands on to them.
//  - A protocol error (a request on a window another client destroyed, a
//    value the server refuses) is survived, and written to standard error
//    once for each kind of error and request. One is dropped unsaid: SDL
//    wakes its waiting thread with an event sent to one of the program's
//    windows over a second connection, and the server may take it after the
//    window's destruction on the first.
//  - A lost connection ends the program at once with exit code 1, saying so
//    on standard error and running no exit handler.
void install_x_error_handlers();

}  // namespace orv::display
