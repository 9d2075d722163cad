// Lets the accessibility face ask of the window what the desktop's media
// controls ask: a command posted as the bus posts it.
#pragma once

#include "platform/platform.h"

namespace orv::bus {

// Posts MCC_* with `code` to the window that started the media controls;
// false when none did.
bool post_media_command(int command, WORD code);

}  // namespace orv::bus
