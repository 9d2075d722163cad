// Hearing of what changed in the windows and telling the listener, on the
// window's thread: after each message a window handled, the windows it
// touched are compared with what was last told of them.
#pragma once

#include "platform/a11y/accessibility_face.h"

namespace orv::a11y {

// Starts watching (a listener) or stops it (nullptr). Window thread.
void watch_changes(ChangeListener listener, void* context);
// `hwnd` may have changed; compared after the message in hand. Window thread.
void note_changed(HWND hwnd);
// While one lives, the messages sent are the face's own questions and change nothing.
class QuietWatch {
public:
    QuietWatch();
    ~QuietWatch();
    QuietWatch(const QuietWatch&) = delete;
    QuietWatch& operator=(const QuietWatch&) = delete;
};

}  // namespace orv::a11y
