#include "platform/modules/dbus/bus_connect.h"

#include "platform/modules/dbus/main_context.h"

namespace orv::bus {

namespace {

// How long a connection cancelled at the end may take to give up.
constexpr gint64 kCancelGiveUpUs = 100 * 1000;

// A connection being made; one given up on frees itself when it ends.
struct Connecting {
    GDBusConnection* connection = nullptr;
    bool done = false;
    bool abandoned = false;
};

void connected(GObject*, GAsyncResult* result, gpointer data) {
    auto* c = static_cast<Connecting*>(data);
    c->connection = g_dbus_connection_new_for_address_finish(result, nullptr);
    c->done = true;
    if (!c->abandoned) return;
    if (c->connection) g_object_unref(c->connection);
    delete c;
}

}  // namespace

GDBusConnection* connect_within(GMainContext* context, const char* address, GCancellable* cancellable,
                                gint64 limit_us) {
    auto* c = new Connecting;
    auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    g_dbus_connection_new_for_address(address, flags, nullptr, cancellable, connected, c);
    run_until(context, [c] { return c->done; }, limit_us);
    if (!c->done) {
        g_cancellable_cancel(cancellable);
        run_until(context, [c] { return c->done; }, kCancelGiveUpUs);
    }
    if (!c->done) {
        c->abandoned = true;
        return nullptr;
    }
    GDBusConnection* connection = c->connection;
    delete c;
    return connection;
}

}  // namespace orv::bus
