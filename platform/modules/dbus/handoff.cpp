#include "platform/modules/dbus/handoff.h"

#include <gio/gio.h>

#include <algorithm>
#include <optional>

#include "platform/modules/dbus/bus_connect.h"
#include "platform/modules/dbus/file_uri.h"
#include "platform/modules/dbus/main_context.h"
#include "platform/modules/dbus/mpris_properties.h"
#include "platform/bus/session_bus.h"
#include "platform/fs/file_uri.h"

namespace orv::bus {

namespace {

// How long the calls cancelled at the end may take to finish.
constexpr gint64 kCancelGiveUpUs = 100 * 1000;
// How often a player that owns the name, but serves no object yet, is asked again.
constexpr gulong kServeRetryUs = 20 * 1000;

// Requests in flight at a time: the bus keeps the order of one connection's calls.
constexpr int kInFlight = 64;

// The requests of one hand-off on a private main context, and how they ended.
struct Exchange {
    GDBusConnection* connection;
    const std::string& bus_name;
    const std::vector<std::string>& files;
    GCancellable* cancellable;
    size_t sent = 0;         // files sent so far
    int waiting = 0;         // replies still to come
    size_t taken = 0;        // replies from the player, a refusal by name among them
    bool no_player = false;  // the bus said the name has no owner
    gint64 answered_at = 0;  // when the last reply came

    void send_more();
    bool done() const { return no_player || (waiting == 0 && sent == files.size()); }
};

// Whether the player took the file: queued, or refused by name (a URI of
// no local file), which its box names.
bool taken(const GError* error) { return !error || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS); }

void replied(GObject* source, GAsyncResult* result, gpointer data) {
    auto* x = static_cast<Exchange*>(data);
    GError* error = nullptr;
    GVariant* value = g_dbus_connection_call_finish(reinterpret_cast<GDBusConnection*>(source), result, &error);
    if (value) g_variant_unref(value);
    if (taken(error)) ++x->taken;
    if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER))
        x->no_player = true;
    bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error) g_error_free(error);
    --x->waiting;
    x->answered_at = g_get_monotonic_time();
    if (!cancelled) x->send_more();
}

// Whether the player serves its object: it may own the name a moment before.
// Asks until it does, the name has no owner, or `deadline` passes.
bool player_serves(GDBusConnection* connection, const std::string& bus_name, gint64 deadline) {
    for (;;) {
        gint64 left_ms = (deadline - g_get_monotonic_time()) / 1000;
        if (left_ms <= 0) return false;
        GError* error = nullptr;
        GVariant* value = g_dbus_connection_call_sync(
            connection, bus_name.c_str(), kObjectPath, "org.freedesktop.DBus.Properties", "Get",
            g_variant_new("(ss)", kRootInterface, "Identity"), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
            int(left_ms), nullptr, &error);
        if (value) {
            g_variant_unref(value);
            return true;
        }
        bool not_yet = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
                       g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT) ||
                       g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE);
        g_error_free(error);
        if (!not_yet) return false;
        g_usleep(kServeRetryUs);
    }
}

// The URI a file is handed over as: its own when it is one, else the file URI of its path.
std::string uri_of(const std::string& file) {
    if (fs::is_uri(file)) return file;
    std::string uri = uri_from_native(file.c_str());
    return uri.empty() ? file : uri;
}

void call(Exchange* x, const char* interface, const char* method, GVariant* args) {
    ++x->waiting;
    g_dbus_connection_call(x->connection, x->bus_name.c_str(), kObjectPath, interface, method, args, nullptr,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, G_MAXINT, x->cancellable, replied, x);
}

void Exchange::send_more() {
    while (!no_player && waiting < kInFlight && sent < files.size())
        call(this, kPlayerInterface, "OpenUri", g_variant_new("(s)", uri_of(files[sent++]).c_str()));
}

}  // namespace

size_t hand_off_files(const std::string& bus_name, const std::vector<std::string>& files, int timeout_ms) {
    std::optional<std::string> address = session_bus_address();
    if (!address) return 0;
    const gint64 limit_us = gint64(timeout_ms) * 1000;
    gint64 deadline = g_get_monotonic_time() + limit_us;
    auto left = [deadline] { return std::max<gint64>(0, deadline - g_get_monotonic_time()); };

    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    GDBusConnection* connection = connect_within(context, address->c_str(), cancellable, left());
    Exchange x{connection, bus_name, files, cancellable};
    if (connection && player_serves(connection, bus_name, deadline)) {
        x.answered_at = g_get_monotonic_time();
        if (files.empty())
            call(&x, kRootInterface, "Raise", nullptr);
        else
            x.send_more();  // the rest as the answers come
        // Until every answer is in, or none has come for the limit.
        for (gint64 since = 0; !x.done() && since < limit_us; since = g_get_monotonic_time() - x.answered_at) {
            gint64 before = x.answered_at;
            run_until(context, [&] { return x.done() || x.answered_at != before; }, limit_us - since);
        }
    }
    // Whatever is still in flight ends cancelled before the context goes.
    g_cancellable_cancel(cancellable);
    run_until(context, [&] { return x.waiting == 0; }, kCancelGiveUpUs);
    if (connection) g_object_unref(connection);
    g_object_unref(cancellable);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return x.taken;
}

}  // namespace orv::bus
