#include "platform/bus/handoff.h"

#include <gio/gio.h>

#include <algorithm>
#include <optional>

#include "platform/bus/file_uri.h"
#include "platform/bus/main_context.h"
#include "platform/bus/mpris_properties.h"
#include "platform/bus/session_bus.h"
#include "platform/fs/file_uri.h"

namespace orv::bus {

namespace {

// How long the calls cancelled at the end may take to finish.
constexpr gint64 kCancelGiveUpUs = 100 * 1000;

// The calls in flight on a private main context, and how they ended.
struct Exchange {
    GMainContext* context = g_main_context_new();
    GDBusConnection* connection = nullptr;
    int waiting = 0;      // replies still to come
    bool taken = false;   // the player answered the first request
    bool failed = false;  // no connection, or the first request was refused

    ~Exchange() {
        if (connection) g_object_unref(connection);
        g_main_context_unref(context);
    }
};

void connected(GObject*, GAsyncResult* result, gpointer data) {
    auto* x = static_cast<Exchange*>(data);
    x->connection = g_dbus_connection_new_for_address_finish(result, nullptr);
    x->failed = !x->connection;
}

struct Reply {
    Exchange* exchange;
    bool first;
};

void replied(GObject* source, GAsyncResult* result, gpointer data) {
    auto* reply = static_cast<Reply*>(data);
    Exchange* x = reply->exchange;
    GVariant* value = g_dbus_connection_call_finish(reinterpret_cast<GDBusConnection*>(source), result, nullptr);
    if (reply->first) (value ? x->taken : x->failed) = true;
    if (value) g_variant_unref(value);
    --x->waiting;
    delete reply;
}

}  // namespace

bool hand_off_files(const std::string& bus_name, const std::vector<std::string>& files, int timeout_ms) {
    std::optional<std::string> address = session_bus_address();
    if (!address || files.empty()) return false;
    // A URI of no local file is refused there; this copy's own window names it.
    if (std::any_of(files.begin(), files.end(), [](const std::string& f) { return fs::is_uri(f); })) return false;
    gint64 deadline = g_get_monotonic_time() + gint64(timeout_ms) * 1000;

    Exchange x;
    g_main_context_push_thread_default(x.context);
    GCancellable* cancellable = g_cancellable_new();
    auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    g_dbus_connection_new_for_address(address->c_str(), flags, nullptr, cancellable, connected, &x);
    auto left = [deadline] { return std::max<gint64>(0, deadline - g_get_monotonic_time()); };
    run_until(x.context, [&] { return x.connection || x.failed; }, left());
    if (x.connection) {
        bool first = true;
        for (const std::string& file : files) {
            std::string uri = uri_from_native(file.c_str());
            if (uri.empty()) continue;
            ++x.waiting;
            g_dbus_connection_call(x.connection, bus_name.c_str(), kObjectPath, kPlayerInterface, "OpenUri",
                                          g_variant_new("(s)", uri.c_str()), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                          timeout_ms, cancellable, replied, new Reply{&x, first});
            first = false;
        }
        run_until(x.context, [&] { return x.waiting == 0; }, left());
    }
    // Whatever is still in flight ends cancelled before the context goes.
    g_cancellable_cancel(cancellable);
    run_until(x.context, [&] { return x.waiting == 0 && (x.connection || x.failed); }, kCancelGiveUpUs);
    g_object_unref(cancellable);
    g_main_context_pop_thread_default(x.context);
    return x.taken;
}

}  // namespace orv::bus
