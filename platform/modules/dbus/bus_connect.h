// A connection to a message bus, made within a bounded time.
#pragma once

#include <gio/gio.h>

namespace orv::bus {

// Connects to the bus at `address`, running `context` (the calling thread's
// default) until it is made or `limit_us` has passed; nullptr then.
GDBusConnection* connect_within(GMainContext* context, const char* address, GCancellable* cancellable,
                                gint64 limit_us);

}  // namespace orv::bus
