// The position of what plays, read from its device on the window's thread
// when the desktop asks, rather than the second the window last published.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace orv::bus {

// From any thread but the window's: the position in milliseconds of the
// device `item`, asked of the window's thread, which runs it between its
// messages; nothing when the device does not answer, or the window does
// not within a bound (it may be busy).
std::optional<DWORD> read_live_position(DWORD item);

}  // namespace orv::bus
