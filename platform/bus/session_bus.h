// Where the desktop session's message bus listens.
#pragma once

#include <optional>
#include <string>

namespace orv::bus {

// DBUS_SESSION_BUS_ADDRESS when set (empty means none), else the session's
// socket in XDG_RUNTIME_DIR when it exists. Never starts a bus.
std::optional<std::string> session_bus_address();

}  // namespace orv::bus
