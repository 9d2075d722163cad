// One player per session: the media player name, asked for before the
// window shows.
#pragma once

#include <gio/gio.h>

namespace orv::bus {

struct NameClaim {
    GDBusConnection* connection = nullptr;  // the program's own, holding the name
    bool held_elsewhere = false;            // another program holds it
};

// Asks the bus at `address` for `name`, without queueing for it, within
// `limit_us`. Neither is set when the bus cannot be reached in that time.
NameClaim claim_name(const char* address, const char* name, gint64 limit_us);

}  // namespace orv::bus
