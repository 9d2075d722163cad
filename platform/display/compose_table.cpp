#include "platform/display/compose_table.h"

#include <cstdlib>

namespace orv::display {
namespace {

constexpr const char* kVariable = "XCOMPOSEFILE";

}  // namespace

ComposeTableOff::ComposeTableOff() {
    if (const char* own = std::getenv(kVariable)) saved_ = own;
    active_ = setenv(kVariable, "/dev/null", 1) == 0;
}

void ComposeTableOff::restore() {
    if (!active_) return;
    active_ = false;
    if (saved_)
        setenv(kVariable, saved_->c_str(), 1);
    else
        unsetenv(kVariable);
}

}  // namespace orv::display
