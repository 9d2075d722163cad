// Opening the shaping module for the text code: it is found where the
// program's other modules are.
#include "platform/gdi/shaping_module.h"

#include "platform/fs/program_module.h"

extern "C" const orv::gdi::ShapingCalls* orv_shaping_calls() __attribute__((weak));

namespace orv::gdi {

const ShapingCalls* shaping_calls() {
    static const ShapingCalls* const calls =
        fs::program_module_table(orv_shaping_calls, kShapingModule, "orv_shaping_calls");
    return calls;
}

}  // namespace orv::gdi
