// The session bus module's entry point.
#include <string>
#include <vector>

#include "platform/bus/bus_module.h"
#include "platform/bus/handoff.h"
#include "platform/bus/mpris_service.h"

namespace {

using orv::bus::MprisService;

MprisService* service(void* s) { return static_cast<MprisService*>(s); }

// The caller owns the returned service until it hands it to destroy(). `start->state` is
// dereferenced here, so it must not be null.
void* create(const orv::bus::BusStart* start) {
    orv::bus::Identity identity{start->identity, start->desktop_entry, {}};
    for (UINT i = 0; i < start->mime_count; ++i) identity.mime_types.emplace_back(start->mime_types[i]);
    return new MprisService(start->address, std::move(identity), start->window, start->id_first, *start->state);
}

void run(void* s) { service(s)->run(); }
void quit(void* s) { service(s)->quit(); }
void publish(void* s, const MEDIACONTROLSTATE* state) { service(s)->publish(*state); }
void destroy(void* s) { delete service(s); }

// Returns the path's length without its terminator, or 0 once nothing that fits is left.
UINT take_open(void* s, LPSTR path, UINT size) {
    while (std::optional<std::string> taken = service(s)->take_open()) {
        // The terminator needs a byte too: with a size of 260, a path of 259 bytes fits, while one
        // of 260 is skipped for the next.
        if (taken->size() >= size) continue;  // does not fit: dropped, never cut
        taken->copy(path, taken->size());
        path[taken->size()] = '\0';
        return UINT(taken->size());
    }
    return 0;
}

// On FALSE `*seek` keeps what the caller had in it.
BOOL take_seek(void* s, MEDIACONTROLSEEK* seek) {
    std::optional<MEDIACONTROLSEEK> taken = service(s)->take_seek();
    if (taken) *seek = *taken;
    return taken.has_value();
}

BOOL hand_off(const char* bus_name, const char* const* files, UINT count, int timeout_ms) {
    return orv::bus::hand_off_files(bus_name, std::vector<std::string>(files, files + count), timeout_ms);
}

// Filled by position, so the order must follow BusCalls; run, quit and destroy share a signature,
// and swapping them would still compile.
const orv::bus::BusCalls kCalls = {create, run, quit, publish, take_open, take_seek, destroy, hand_off};

}  // namespace

extern "C" const orv::bus::BusCalls* orv_bus_calls() { return &kCalls; }
