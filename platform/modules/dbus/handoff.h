// One player per session: files given to a second copy go to the first.
#pragma once

#include <string>
#include <vector>

namespace orv::bus {

// Asks the player that owns `bus_name` on the session bus to open each file
// (native paths, relative to the working directory, or URIs of no local
// file, which it names), in order; with no file, to come to the front. It
// waits, within `timeout_ms`, for a player that has the name but does not
// serve it yet. True when the player answered every request; false at once
// without a bus or such a player, and after `timeout_ms` when the bus or
// the player does not answer.
bool hand_off_files(const std::string& bus_name, const std::vector<std::string>& files, int timeout_ms);

}  // namespace orv::bus
