// One player per session: files given to a second copy go to the first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orv::bus {

// Asks the player that owns `bus_name` on the session bus to open each file
// (native paths, relative to the working directory, or URIs of no local
// file, which it names), in order; with no file, to come to the front. A
// few requests are in flight at a time, the next sent as each is answered:
// the player answers as fast as its window takes the files. It waits,
// within `timeout_ms`, for a player that has the name but does not serve it
// yet, and gives up when the player answers nothing for `timeout_ms`.
// Returns how many requests the player took (a file it names as refused
// among them): all of them, or fewer when there is no bus or such a player,
// or the bus or the player stopped answering.
size_t hand_off_files(const std::string& bus_name, const std::vector<std::string>& files, int timeout_ms);

}  // namespace orv::bus
