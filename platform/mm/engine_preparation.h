// What the devices tell the engine's preparation (engine.h): a device that
// opens a file makes it itself, in place of a preparation not yet begun; a
// video device that closes has its file made ready again while the program
// still names it to be played next.
#pragma once

#include <string>

#include "platform/mm/engine.h"

namespace orv::mm {

// Window's thread, before the engine opens `native`.
void device_opening(const std::string& native);
// Window's thread, once the device on `native` is gone.
void device_closed(DeviceKind kind, const std::string& native);

}  // namespace orv::mm
