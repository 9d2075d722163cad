// A session bus of the test's own, and a client on it that speaks to the
// program as the desktop's media tools do.
#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orv::testing {

// Starts a private dbus-daemon and makes it the session bus of this process
// (DBUS_SESSION_BUS_ADDRESS) until the end of the object's life.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool running() const { return pid_ > 0 && !address_.empty(); }
    const std::string& address() const { return address_; }

private:
    GPid pid_ = 0;
    std::string address_;
};

// Waits, up to 10 s, until `done` holds: for what arrives from the bus in
// its own time, such as the files asked for in one burst.
bool wait_for(const std::function<bool()>& done);

// One property change that the program announced.
struct PropertyChange {
    std::string interface;
    std::vector<std::string> names;  // in the order announced
};

// A connection to the session bus, as a remote-control tool has.
class BusClient {
public:
    // Without `listen` it takes no signal: one that only sends, for as long
    // as it likes, holds nothing back.
    explicit BusClient(bool listen = true);
    ~BusClient();
    BusClient(const BusClient&) = delete;
    BusClient& operator=(const BusClient&) = delete;

    // Waits (up to 10 s) until `name` has an owner; false if it never had.
    bool wait_for_name(const std::string& name);
    // Waits until `name` has no owner.
    bool wait_name_gone(const std::string& name);
    bool has_owner(const std::string& name);

    // A method of the player object; an empty string on success, else the error's name.
    std::string call(const std::string& interface, const std::string& method, GVariant* args = nullptr);
    // A property's value (a new reference), or nullptr.
    GVariant* get(const std::string& interface, const std::string& property);
    std::string set(const std::string& interface, const std::string& property, GVariant* value);
    // Sends a call of the method for each of `args` at once, as a peer that
    // waits for no answer, and returns; answers() tells how they were answered.
    void send_all(const std::string& interface, const std::string& method, const std::vector<GVariant*>& args);
    // The answers to the calls sent ("" or the error's name), once `count`
    // have come (all, by default) or after 10 s; those still to come read "(none)".
    std::vector<std::string> answers(size_t count = SIZE_MAX);

    // Property changes received since the last take.
    std::vector<PropertyChange> take_changes();
    // The positions (microseconds) of the Seeked signals received since the last take.
    std::vector<gint64> take_seeks();
    // Lets signals in flight arrive: a round trip to the bus and the player.
    void sync();

    std::string destination = "org.mpris.MediaPlayer2.orvelline";

private:
    void dispatch();

    GMainContext* context_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    guint subscription_ = 0, seek_subscription_ = 0;
    std::vector<PropertyChange> changes_;
    std::vector<gint64> seeks_;
    std::vector<std::string> answers_;
    size_t answered_ = 0;
};

}  // namespace orv::testing
