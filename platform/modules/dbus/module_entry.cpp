// The session bus module's entry point.
#include <string>
#include <vector>

#include "platform/bus/bus_module.h"
#include "platform/modules/dbus/handoff.h"
#include "platform/modules/dbus/mpris_service.h"
#include "platform/modules/dbus/name_claim.h"

namespace {

using orv::bus::MprisService;

MprisService* service(void* s) { return static_cast<MprisService*>(s); }

void* create(const orv::bus::BusStart* start) {
    orv::bus::Identity identity{start->identity, start->desktop_entry, {}};
    for (UINT i = 0; i < start->mime_count; ++i) identity.mime_types.emplace_back(start->mime_types[i]);
    // A null display name becomes an empty string, but state is dereferenced and must not be null.
    return new MprisService(start->address, std::move(identity), start->display_name ? start->display_name : "",
                            {start->window, start->id_first, start->post_after_input}, *start->state,
                            static_cast<GDBusConnection*>(start->connection));
}

void run(void* s) { service(s)->run(); }
void quit(void* s) { service(s)->quit(); }
void publish(void* s, const MEDIACONTROLSTATE* state) { service(s)->publish(*state); }
void destroy(void* s) { delete service(s); }

UINT take_open(void* s, LPSTR path, UINT size, LPDWORD refused) {
    std::optional<orv::bus::OpenRequest> taken = service(s)->take_open();
    // Returns 0 when no request is waiting, and then leaves path and refused unwritten.
    return taken ? orv::bus::copy_request(*taken, path, size, refused) : 0;
}

BOOL take_seek(void* s, MEDIACONTROLSEEK* seek) {
    std::optional<MEDIACONTROLSEEK> taken = service(s)->take_seek();
    // seek is written only when a request was taken; otherwise it keeps its old content.
    if (taken) *seek = *taken;
    return taken.has_value();
}

UINT hand_off(const char* bus_name, const char* const* files, UINT count, int timeout_ms) {
    // A count of 0 gives an empty list, which asks the player to come to the front.
    return UINT(orv::bus::hand_off_files(bus_name, std::vector<std::string>(files, files + count), timeout_ms));
}

void* claim(const char* address, const char* bus_name, int timeout_ms, BOOL* held_elsewhere) {
    // Milliseconds become microseconds, so 250 is passed as 250000. Widening before the
    // multiplication keeps timeouts above 2147483 ms from overflowing an int.
    orv::bus::NameClaim c = orv::bus::claim_name(address, bus_name, gint64(timeout_ms) * 1000);
    if (held_elsewhere) *held_elsewhere = c.held_elsewhere;
    return c.connection;
}

// Filled by position, so the order here must follow the order of the members in BusCalls.
const orv::bus::BusCalls kCalls = {create, run, quit, publish, take_open, take_seek, destroy, hand_off, claim};

}  // namespace

// C linkage keeps the symbol unmangled, so it can be looked up by this exact name. The table is
// static and is not to be freed.
extern "C" const orv::bus::BusCalls* orv_bus_calls() { return &kCalls; }
