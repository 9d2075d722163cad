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

// The requests in flight on a private main context, and how they ended.
struct Exchange {
    int waiting = 0;        // replies still to come
    int answered = 0;       // replies from the player, a refusal among them
    bool no_player = false; // the bus said the name has no owner
};

struct Reply {
    Exchange* exchange;
};

void replied(GObject* source, GAsyncResult* result, gpointer data) {
    auto* reply = static_cast<Reply*>(data);
    Exchange* x = reply->exchange;
    GError* error = nullptr;
    GVariant* value = g_dbus_connection_call_finish(reinterpret_cast<GDBusConnection*>(source), result, &error);
    if (value) g_variant_unref(value);
    if (!error)
        ++x->answered;
    else if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
             g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER))
        x->no_player = true;
    else if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) &&
             !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) &&
             !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY))
        ++x->answered;  // refused by the player, which names the file itself
    if (error) g_error_free(error);
    --x->waiting;
    delete reply;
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

void call(GDBusConnection* connection, const std::string& bus_name, const char* interface, const char* method,
          GVariant* args, int timeout_ms, GCancellable* cancellable, Exchange* x) {
    ++x->waiting;
    g_dbus_connection_call(connection, bus_name.c_str(), kObjectPath, interface, method, args, nullptr,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, timeout_ms, cancellable, replied, new Reply{x});
}

}  // namespace

bool hand_off_files(const std::string& bus_name, const std::vector<std::string>& files, int timeout_ms) {
    std::optional<std::string> address = session_bus_address();
    if (!address) return false;
    gint64 deadline = g_get_monotonic_time() + gint64(timeout_ms) * 1000;
    auto left = [deadline] { return std::max<gint64>(0, deadline - g_get_monotonic_time()); };

    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    Exchange x;
    int sent = 0;
    GDBusConnection* connection = connect_within(context, address->c_str(), cancellable, left());
    if (connection && player_serves(connection, bus_name, deadline)) {
        // Sent in order on one connection, they arrive in order.
        for (const std::string& file : files)
            call(connection, bus_name, kPlayerInterface, "OpenUri", g_variant_new("(s)", uri_of(file).c_str()),
                 timeout_ms, cancellable, &x);
        if (files.empty()) call(connection, bus_name, kRootInterface, "Raise", nullptr, timeout_ms, cancellable, &x);
        sent = x.waiting;
        run_until(context, [&] { return x.waiting == 0 || x.no_player; }, left());
    }
    // Whatever is still in flight ends cancelled before the context goes.
    g_cancellable_cancel(cancellable);
    run_until(context, [&] { return x.waiting == 0; }, kCancelGiveUpUs);
    if (connection) g_object_unref(connection);
    g_object_unref(cancellable);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return sent > 0 && x.answered == sent;
}

}  // namespace orv::bus
