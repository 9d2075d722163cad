// Opening the shaping module for the text code: it is found where the
// program's other modules are.
#include "platform/gdi/shaping_module.h"

#include "platform/fs/program_module.h"

extern "C" const orv::gdi::ShapingCalls* orv_shaping_calls() __attribute__((weak));

namespace orv::gdi {

const ShapingCalls* shaping_calls() {
    static const ShapingCalls* const calls = [] {
        if (orv_shaping_calls) return orv_shaping_calls();
        using Entry = const ShapingCalls* (*)();
        auto entry = reinterpret_cast<Entry>(fs::open_program_module(kShapingModule, "orv_shaping_calls"));
        return entry ? entry() : nullptr;
    }();
    return calls;
}

}  // namespace orv::gdi
