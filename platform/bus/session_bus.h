// Where the desktop session's message bus listens.
#pragma once

#include <optional>
#include <string>

namespace orv::bus {

// DBUS_SESSION_BUS_ADDRESS when set (empty, or the address that opens
// nothing below, means none), else the session's socket in XDG_RUNTIME_DIR
// when it exists. Never starts a bus.
std::optional<std::string> session_bus_address();

// With no session bus, names an address that opens nothing, so that no
// library (libdbus, under SDL) starts a bus behind the user's back: that
// forks the program while its threads run, and a child that takes a lock
// another thread held then waits for ever. Call before the first thread.
void keep_libraries_from_starting_a_bus();

}  // namespace orv::bus
