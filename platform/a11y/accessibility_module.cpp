#include "platform/a11y/accessibility_module.h"

#include "platform/fs/program_module.h"

// Weak: null unless the module's code is linked into the program.
extern "C" const orv::a11y::A11yCalls* orv_a11y_calls() __attribute__((weak));

namespace orv::a11y {

const A11yCalls* a11y_calls() {
    static const A11yCalls* const calls = fs::program_module_table(orv_a11y_calls, kA11yModule, "orv_a11y_calls");
    return calls;
}

}  // namespace orv::a11y
