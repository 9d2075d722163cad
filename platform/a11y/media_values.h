// What the window publishes of its media (the item's position and length,
// the output level) for the progress bar and the volume it paints itself.
// Window thread only.
#pragma once

#include "platform/platform.h"

namespace orv::a11y {

// Starts or stops hearing of it; stopping forgets it.
void watch_media_values(bool on);

// The window the media values belong to, or nullptr before it is known.
HWND media_window();
const MEDIACONTROLSTATE& media_state();

}  // namespace orv::a11y
