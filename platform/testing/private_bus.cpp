/*
 * Runs a private dbus-daemon as the session bus of the process and talks on it as a client of a
 * media player object. The PrivateBus must exist before a BusClient is built, because the client
 * reads the bus address from the environment that PrivateBus sets. A client gives its signal and
 * reply callbacks a main context of its own, and no loop runs there: they wait until dispatch() or
 * answers() iterates it. Blocking calls such as call() and get() leave those callbacks queued.
 * Errors come back as names, with an empty string for success.
 */
#include "platform/testing/private_bus.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace orv::testing {

namespace {

// The timeout bounds one blocking call. The polling loops sleep 500 x 20000 us = 10 s in all, and
// the time their checks take comes on top.
constexpr int kCallTimeoutMs = 5000;
constexpr int kWaitSteps = 500;
constexpr unsigned kWaitStepUs = 20000;
constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

// Takes ownership of `error` and frees it; null means success and gives an empty string. An error
// without a D-Bus name, such as a local one, gives its message instead, and an empty name becomes
// "error" so that a failure never reads as success.
std::string error_name(GError* error) {
    if (!error) return {};
    char* remote = g_dbus_error_get_remote_error(error);
    std::string name = remote ? remote : error->message;
    g_free(remote);
    g_error_free(error);
    return name.empty() ? "error" : name;
}

}  // namespace

// Sleeps between checks without iterating a main context, so a predicate about received signals
// has to dispatch them itself, as take_changes() does. The check after the loop covers what came
// during the last sleep.
bool wait_for(const std::function<bool()>& done) {
    for (int i = 0; i < kWaitSteps; ++i) {
        if (done()) return true;
        g_usleep(kWaitStepUs);
    }
    return done();
}

PrivateBus::PrivateBus() {
    // --nofork keeps the daemon in the spawned process, so that pid_ names it. --print-address=1
    // writes the address to its standard output, which is the pipe read below.
    const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr};
    int out = -1;
    if (!g_spawn_async_with_pipes(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                  &pid_, nullptr, &out, nullptr, nullptr)) {
        pid_ = 0;
        return;
    }
    char line[512];
    size_t used = 0;
    // Reads byte by byte up to the newline, which is not counted: "abc\n" leaves `used` at 3. End
    // of file or a read error also ends the loop; with nothing read the address is empty and
    // running() is false.
    while (used + 1 < sizeof line) {
        ssize_t n = read(out, line + used, 1);
        if (n <= 0 || line[used] == '\n') break;
        ++used;
    }
    close(out);
    address_.assign(line, used);
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateBus::~PrivateBus() {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    g_spawn_close_pid(pid_);
}

BusClient::BusClient(bool listen) {
    context_ = g_main_context_new();
    // GDBus delivers a signal to the context that was the thread's default at the time of
    // subscribing, so both subscriptions must be made before the pop at the end.
    g_main_context_push_thread_default(context_);
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    // A failed connection leaves connection_ null, which the other methods check for before they
    // use it.
    if (address) connection_ = g_dbus_connection_new_for_address_sync(address, flags, nullptr, nullptr, nullptr);
    if (connection_ && listen) {
        subscription_ = g_dbus_connection_signal_subscribe(
            connection_, nullptr, "org.freedesktop.DBus.Properties", "PropertiesChanged", kObjectPath, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* params, gpointer self) {
                const char* interface = nullptr;
                GVariantIter* changed = nullptr;
                // The "&s" strings are borrowed from `params`, so they are copied into `change`.
                // The iterator and each value are owned here and must be released. The list of
                // invalidated properties is skipped.
                g_variant_get(params, "(&sa{sv}@as)", &interface, &changed, nullptr);
                PropertyChange change{interface, {}};
                const char* name;
                GVariant* value;
                while (g_variant_iter_next(changed, "{&sv}", &name, &value)) {
                    change.names.emplace_back(name);
                    g_variant_unref(value);
                }
                g_variant_iter_free(changed);
                static_cast<BusClient*>(self)->changes_.push_back(std::move(change));
            },
            this, nullptr);
        seek_subscription_ = g_dbus_connection_signal_subscribe(
            connection_, nullptr, "org.mpris.MediaPlayer2.Player", "Seeked", kObjectPath, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* params, gpointer self) {
                gint64 position = 0;
                g_variant_get(params, "(x)", &position);
                static_cast<BusClient*>(self)->seeks_.push_back(position);
            },
            this, nullptr);
    }
    g_main_context_pop_thread_default(context_);
}

// The subscriptions go before the connection closes. The last dispatch() runs callbacks that are
// already queued while the members they write to still exist.
BusClient::~BusClient() {
    if (connection_) {
        if (subscription_) g_dbus_connection_signal_unsubscribe(connection_, subscription_);
        if (seek_subscription_) g_dbus_connection_signal_unsubscribe(connection_, seek_subscription_);
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
    dispatch();
    g_main_context_unref(context_);
}

// Never blocks: it runs what is ready and returns once nothing more is.
void BusClient::dispatch() {
    while (g_main_context_iteration(context_, FALSE)) {
    }
}

// Asks the bus itself, not the player. A missing connection, an error or a timeout reads as no
// owner, which also ends wait_name_gone().
bool BusClient::has_owner(const std::string& name) {
    if (!connection_) return false;
    GVariant* reply = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner",
                                                  g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"),
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    return owned;
}

bool BusClient::wait_for_name(const std::string& name) {
    for (int i = 0; i < kWaitSteps; ++i) {
        if (has_owner(name)) return true;
        g_usleep(kWaitStepUs);
    }
    return false;
}

bool BusClient::wait_name_gone(const std::string& name) {
    for (int i = 0; i < kWaitSteps; ++i) {
        if (!has_owner(name)) return true;
        g_usleep(kWaitStepUs);
    }
    return false;
}

std::string BusClient::call(const std::string& interface, const std::string& method, GVariant* args) {
    if (!connection_) return "no connection";
    GError* error = nullptr;
    // With NO_AUTO_START the bus launches no service for an absent destination, so the call fails
    // instead. Any reply type is accepted, as the reply is dropped.
    GVariant* reply = g_dbus_connection_call_sync(connection_, destination.c_str(), kObjectPath, interface.c_str(),
                                                  method.c_str(), args, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                  kCallTimeoutMs, nullptr, &error);
    if (reply) g_variant_unref(reply);
    return error_name(error);
}

GVariant* BusClient::get(const std::string& interface, const std::string& property) {
    if (!connection_) return nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, destination.c_str(), kObjectPath, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", interface.c_str(), property.c_str()), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, nullptr);
    if (!reply) return nullptr;
    GVariant* value = nullptr;
    // Unpacking "v" gives a reference of its own, so the value outlives the reply; the caller must
    // unref it.
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

std::string BusClient::set(const std::string& interface, const std::string& property, GVariant* value) {
    return call("org.freedesktop.DBus.Properties", "Set",
                g_variant_new("(ssv)", interface.c_str(), property.c_str(), value));
}

namespace {

// Ties one pending call to its slot. It holds an index, not a pointer to the string, because
// answers_ may reallocate as more calls are sent.
struct Answer {
    std::vector<std::string>* answers;
    size_t* answered;
    size_t index;
};

// Runs when context_ is iterated, once per call, and frees the Answer that send_all() allocated
// for it.
void answered(GObject* source, GAsyncResult* result, gpointer data) {
    auto* a = static_cast<Answer*>(data);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(reinterpret_cast<GDBusConnection*>(source), result, &error);
    if (reply) g_variant_unref(reply);
    (*a->answers)[a->index] = error_name(error);
    ++*a->answered;
    delete a;
}

}  // namespace

void BusClient::send_all(const std::string& interface, const std::string& method, const std::vector<GVariant*>& args) {
    if (!connection_) return;
    // Replies are delivered to the context that is the default when a call is sent, hence the push
    // around the loop.
    g_main_context_push_thread_default(context_);
    for (GVariant* arg : args) {
        // The slot exists before the call goes out. With two calls sent earlier, three new ones
        // take indices 2, 3 and 4. G_MAXINT means that a call has no timeout, so it stays "(none)"
        // until it is answered.
        answers_.emplace_back("(none)");
        g_dbus_connection_call(connection_, destination.c_str(), kObjectPath, interface.c_str(), method.c_str(), arg,
                               nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, G_MAXINT, nullptr, answered,
                               new Answer{&answers_, &answered_, answers_.size() - 1});
    }
    g_main_context_pop_thread_default(context_);
}

std::vector<std::string> BusClient::answers(size_t count) {
    gint64 give_up = g_get_monotonic_time() + gint64(kWaitSteps) * kWaitStepUs;
    // The default SIZE_MAX shrinks to the number of calls sent since construction, over all
    // send_all() calls. Replies count in whatever order they come, so a `count` of 1 may be met by
    // a later call's answer.
    count = std::min(count, answers_.size());
    while (answered_ < count && g_get_monotonic_time() < give_up) {
        if (!g_main_context_iteration(context_, FALSE)) g_usleep(1000);
    }
    return answers_;
}

void BusClient::sync() {
    // A reply from the player comes after every signal it sent before it.
    GVariant* v = get("org.mpris.MediaPlayer2", "Identity");
    // The value itself does not matter, just that the round trip was made; dispatch() then runs
    // the callbacks it left queued.
    if (v) g_variant_unref(v);
    dispatch();
}

std::vector<PropertyChange> BusClient::take_changes() {
    dispatch();
    // Swapping with an empty vector hands over the changes and leaves none for the next take.
    std::vector<PropertyChange> out;
    out.swap(changes_);
    return out;
}

std::vector<gint64> BusClient::take_seeks() {
    dispatch();
    std::vector<gint64> out;
    out.swap(seeks_);
    return out;
}

}  // namespace orv::testing
