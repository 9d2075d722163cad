// The accessibility status on the session bus: org.a11y.Status's IsEnabled
// and ScreenReaderEnabled on the bus launcher, never started for the asking,
// asked again whenever they or the launcher change.
#include "platform/bus/accessibility_status.h"

#include <gio/gio.h>

#include <atomic>
#include <cstring>

namespace {

// Limits each call separately, so one round of GetAll and GetAddress can block for up to two
// seconds.
constexpr int kAnswerMs = 1000;
constexpr const char* kLauncher = "org.a11y.Bus";
constexpr const char* kLauncherPath = "/org/a11y/bus";

// Holds a private bus connection and two signal subscriptions that do no more than mark a change;
// the values themselves are asked for again in wait_enabled. One thread waits while another may
// call stop(). The object must outlive the wait, so it is deleted only after wait_enabled has
// returned.
class StatusWatch {
public:
    explicit StatusWatch(const char* session_address);
    ~StatusWatch();
    StatusWatch(const StatusWatch&) = delete;
    StatusWatch& operator=(const StatusWatch&) = delete;

    bool joined() const { return bus_ != nullptr; }
    bool wait_enabled(char* address, UINT size);
    void stop();

private:
    GVariant* call(const char* interface, const char* method, GVariant* args, const char* type);
    bool enabled();
    bool bus_address(char* address, UINT size);
    static void changed(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*, gpointer self);

    GMainContext* context_ = g_main_context_new();
    GDBusConnection* bus_ = nullptr;
    guint subscriptions_[2] = {};
    bool changed_ = false;  // on the waiting thread
    // Atomic because stop() sets it from another thread while the waiting thread reads it.
    std::atomic<bool> stopped_{false};
};

StatusWatch::StatusWatch(const char* session_address) {
    // Signals are delivered to the context that is the thread's default at subscription, so it is
    // pushed before subscribing. wait_enabled later iterates this same context.
    g_main_context_push_thread_default(context_);
    bus_ = g_dbus_connection_new_for_address_sync(session_address,
                                                  GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                                  nullptr, nullptr, nullptr);
    if (bus_) {
        g_dbus_connection_set_exit_on_close(bus_, FALSE);
        // The last string filters on the signal's first argument, the interface whose properties
        // changed.
        subscriptions_[0] = g_dbus_connection_signal_subscribe(bus_, kLauncher, "org.freedesktop.DBus.Properties",
                                                               "PropertiesChanged", kLauncherPath, "org.a11y.Status",
                                                               G_DBUS_SIGNAL_FLAGS_NONE, changed, this, nullptr);
        // Here the first argument is the bus name, so this reports the launcher appearing, leaving
        // or being replaced. It is what ends a wait begun while no launcher was running.
        subscriptions_[1] = g_dbus_connection_signal_subscribe(bus_, "org.freedesktop.DBus", "org.freedesktop.DBus",
                                                               "NameOwnerChanged", "/org/freedesktop/DBus", kLauncher,
                                                               G_DBUS_SIGNAL_FLAGS_NONE, changed, this, nullptr);
    }
    g_main_context_pop_thread_default(context_);
}

StatusWatch::~StatusWatch() {
    if (bus_) {
        for (guint s : subscriptions_) g_dbus_connection_signal_unsubscribe(bus_, s);
        g_dbus_connection_close_sync(bus_, nullptr, nullptr);
        g_object_unref(bus_);
    }
    // Runs what the unsubscribing and closing left queued, without blocking, before the context is
    // released.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_unref(context_);
}

void StatusWatch::changed(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                          gpointer self) {
    static_cast<StatusWatch*>(self)->changed_ = true;
}

GVariant* StatusWatch::call(const char* interface, const char* method, GVariant* args, const char* type) {
    // A missing launcher, a timeout and a reply of another type all come back as null. The call
    // consumes args when it is floating.
    return g_dbus_connection_call_sync(bus_, kLauncher, kLauncherPath, interface, method, args, G_VARIANT_TYPE(type),
                                       G_DBUS_CALL_FLAGS_NO_AUTO_START, kAnswerMs, nullptr, nullptr);
}

bool StatusWatch::enabled() {
    GVariant* all =
        call("org.freedesktop.DBus.Properties", "GetAll", g_variant_new("(s)", "org.a11y.Status"), "(a{sv})");
    if (!all) return false;
    // g_variant_lookup leaves its target alone when the key is absent or not a boolean, so both
    // start as FALSE.
    gboolean on = FALSE, reader = FALSE;
    // The child is a reference of its own, hence the two unrefs below.
    GVariant* properties = g_variant_get_child_value(all, 0);
    g_variant_lookup(properties, "IsEnabled", "b", &on);
    g_variant_lookup(properties, "ScreenReaderEnabled", "b", &reader);
    g_variant_unref(properties);
    g_variant_unref(all);
    return on || reader;
}

bool StatusWatch::bus_address(char* address, UINT size) {
    GVariant* reply = call(kLauncher, "GetAddress", nullptr, "(s)");
    if (!reply) return false;
    const char* a = nullptr;
    g_variant_get(reply, "(&s)", &a);
    // size counts the terminating null: 15 characters need a size of at least 16. If it does not
    // fit, address is left untouched.
    const bool fits = a && *a && std::strlen(a) < size;
    if (fits) std::strcpy(address, a);
    g_variant_unref(reply);
    return fits;
}

bool StatusWatch::wait_enabled(char* address, UINT size) {
    g_main_context_push_thread_default(context_);
    bool found = false;
    while (!stopped_ && !found) {
        changed_ = false;
        // A signal that arrives during these blocking calls stays queued on the context. The inner
        // loop then dispatches it, sees changed_ and asks again, so no change is missed.
        found = enabled() && bus_address(address, size);
        while (!found && !changed_ && !stopped_) g_main_context_iteration(context_, TRUE);
    }
    g_main_context_pop_thread_default(context_);
    return found;
}

void StatusWatch::stop() {
    // Set before the wakeup, or the waiting thread could wake, still read false and block again.
    stopped_ = true;
    g_main_context_wakeup(context_);
}

StatusWatch* watch(void* w) { return static_cast<StatusWatch*>(w); }

void* open(const char* session_address) {
    auto* w = new StatusWatch(session_address);
    // The caller owns the returned handle until close(). Without a bus the half-made watch is
    // deleted here and the caller gets null.
    if (w->joined()) return w;
    delete w;
    return nullptr;
}

BOOL wait_enabled(void* w, char* address, UINT size) { return watch(w)->wait_enabled(address, size); }
void stop(void* w) { watch(w)->stop(); }
void close(void* w) { delete watch(w); }

const orv::bus::AccessibilityStatusCalls kCalls = {open, wait_enabled, stop, close};

}  // namespace

extern "C" const orv::bus::AccessibilityStatusCalls* orv_accessibility_status_calls() { return &kCalls; }
