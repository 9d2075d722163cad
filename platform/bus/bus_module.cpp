#include "platform/bus/bus_module.h"

#include "platform/fs/program_module.h"

// Weak: null unless the module's code is linked into the program.
extern "C" const orv::bus::BusCalls* orv_bus_calls() __attribute__((weak));

namespace orv::bus {

const BusCalls* bus_calls() {
    static const BusCalls* const calls = fs::program_module_table(orv_bus_calls, kBusModule, "orv_bus_calls");
    return calls;
}

}  // namespace orv::bus
