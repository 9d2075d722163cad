// The accessibility status on the session bus: org.a11y.Status's IsEnabled
// and ScreenReaderEnabled on the bus launcher, never started for the asking.
#include "platform/bus/accessibility_status.h"

#include <gio/gio.h>

#include <cstring>

namespace {

constexpr int kAnswerMs = 1000;

// Blocks for up to kAnswerMs. A timeout, a bus error and a reply of another type than `type` all
// come back as null; any other reply belongs to the caller, who must unref it.
GVariant* call(GDBusConnection* bus, const char* interface, const char* method, GVariant* args, const char* type) {
    return g_dbus_connection_call_sync(bus, "org.a11y.Bus", "/org/a11y/bus", interface, method, args,
                                       G_VARIANT_TYPE(type), G_DBUS_CALL_FLAGS_NO_AUTO_START, kAnswerMs, nullptr,
                                       nullptr);
}

// One GetAll fetches both properties in a single round trip, and either of them being true is
// enough.
bool enabled(GDBusConnection* bus) {
    GVariant* all = call(bus, "org.freedesktop.DBus.Properties", "GetAll", g_variant_new("(s)", "org.a11y.Status"),
                         "(a{sv})");
    if (!all) return false;
    // A lookup leaves its variable untouched when the key is missing or is no boolean, so these
    // initial values stand as the answer then.
    gboolean on = FALSE, reader = FALSE;
    GVariant* properties = g_variant_get_child_value(all, 0);
    g_variant_lookup(properties, "IsEnabled", "b", &on);
    g_variant_lookup(properties, "ScreenReaderEnabled", "b", &reader);
    g_variant_unref(properties);
    g_variant_unref(all);
    return on || reader;
}

BOOL bus_address(const char* session_address, char* address, UINT size) {
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        session_address,
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!bus) return FALSE;
    BOOL found = FALSE;
    if (enabled(bus)) {
        if (GVariant* reply = call(bus, "org.a11y.Bus", "GetAddress", nullptr, "(s)")) {
            // "&s" lends a pointer into `reply`, so the copy has to happen before the unref.
            const char* a = nullptr;
            g_variant_get(reply, "(&s)", &a);
            // Strictly less keeps room for the terminator: a size of 64 takes at most 63
            // characters. A longer address is refused, not cut.
            if (a && *a && std::strlen(a) < size) {
                std::strcpy(address, a);
                found = TRUE;
            }
            g_variant_unref(reply);
        }
    }
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return found;
}

const orv::bus::AccessibilityStatusCalls kCalls = {bus_address};

}  // namespace

extern "C" const orv::bus::AccessibilityStatusCalls* orv_accessibility_status_calls() { return &kCalls; }
