#include "platform/bus/accessibility_status.h"
#include "platform/bus/bus_module.h"
#include "platform/fs/program_module.h"

// Weak: null unless the bus module's code is linked into the program.
extern "C" const orv::bus::AccessibilityStatusCalls* orv_accessibility_status_calls() __attribute__((weak));

namespace orv::bus {

const AccessibilityStatusCalls* accessibility_status_calls() {
    static const AccessibilityStatusCalls* const calls =
        fs::program_module_table(orv_accessibility_status_calls, kBusModule, "orv_accessibility_status_calls");
    return calls;
}

}  // namespace orv::bus
