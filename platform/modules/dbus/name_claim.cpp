/*
 * Connects to a bus and asks once for a name, blocking the caller, with one time limit shared by
 * both steps. The connection is handed out only when it holds the name; otherwise it is released
 * and the result tells whether another owner was the reason.
 */
#include "platform/modules/dbus/name_claim.h"

#include <algorithm>

#include "platform/modules/dbus/bus_connect.h"

namespace orv::bus {

namespace {

// RequestName's flag and answers.
constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1, kExists = 3, kAlreadyOwner = 4;

// A failed or timed out call returns 0, which is none of the bus's answers, so it counts as
// neither owned nor held elsewhere.
guint32 request_name(GDBusConnection* connection, const char* name, int timeout_ms) {
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name, kDoNotQueue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, timeout_ms,
        nullptr, nullptr);
    guint32 code = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &code);
        g_variant_unref(reply);
    }
    return code;
}

}  // namespace

NameClaim claim_name(const char* address, const char* name, gint64 limit_us) {
    gint64 deadline = g_get_monotonic_time() + limit_us;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    NameClaim claim;
    GDBusConnection* connection = connect_within(context, address, cancellable, limit_us);
    if (connection) {
        // With 379600 microseconds left this gives 379 ms. The floor of 1 keeps a passed deadline
        // from yielding a negative timeout, where -1 would mean GDBus's default wait.
        int left_ms = int(std::max<gint64>(1, (deadline - g_get_monotonic_time()) / 1000));
        guint32 code = request_name(connection, name, left_ms);
        if (code == kPrimaryOwner || code == kAlreadyOwner) {
            claim.connection = connection;
        } else {
            claim.held_elsewhere = code == kExists;
            g_object_unref(connection);
        }
    }
    g_object_unref(cancellable);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return claim;
}

}  // namespace orv::bus
