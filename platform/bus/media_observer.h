// Lets the accessibility face hear of what the window publishes to the
// desktop's media controls. Window thread.
#pragma once

#include "platform/platform.h"

namespace orv::bus {

using MediaObserver = void (*)(HWND window, const MEDIACONTROLSTATE& state);
// nullptr: none; else told at once of what was published last, if anything.
void set_media_observer(MediaObserver observer);

}  // namespace orv::bus
