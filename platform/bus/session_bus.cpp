#include "platform/bus/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace orv::bus {

namespace {

// No library knows this kind of address, so none connects, and none
// starts a bus in its place.
constexpr const char* kNoBus = "disabled:";

}  // namespace

std::optional<std::string> session_bus_address() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        if (*address == '\0' || std::strcmp(address, kNoBus) == 0) return std::nullopt;
        return std::string(address);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || *runtime != '/') return std::nullopt;
    std::string socket = std::string(runtime) + "/bus";
    struct stat st {};
    if (stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return std::nullopt;
    return "unix:path=" + socket;
}

void keep_libraries_from_starting_a_bus() {
    if (!session_bus_address()) setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}

}  // namespace orv::bus
