#include "platform/bus/bus_module.h"

#include "platform/fs/program_module.h"

// Weak: null unless the module's code is linked into the program.
extern "C" const orv::bus::BusCalls* orv_bus_calls() __attribute__((weak));

namespace orv::bus {

const BusCalls* bus_calls() {
    static const BusCalls* const calls = [] {
        if (orv_bus_calls) return orv_bus_calls();
        using Entry = const BusCalls* (*)();
        auto entry = reinterpret_cast<Entry>(fs::open_program_module(kBusModule, "orv_bus_calls"));
        return entry ? entry() : nullptr;
    }();
    return calls;
}

}  // namespace orv::bus
