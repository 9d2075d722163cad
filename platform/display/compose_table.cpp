#include "platform/display/compose_table.h"

#include <strings.h>

#include <cstdlib>

namespace orv::display {
namespace {

constexpr const char* kVariable = "XCOMPOSEFILE";

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL's Wayland driver reads the table through xkbcommon, which cannot read
// /dev/null and says so on standard error.
bool wayland_ahead() {
    if (set("SDL_VIDEODRIVER")) return strcasecmp(std::getenv("SDL_VIDEODRIVER"), "wayland") == 0;
    return !set("DISPLAY") && set("WAYLAND_DISPLAY");
}

}  // namespace

ComposeTableOff::ComposeTableOff() {
    if (wayland_ahead()) return;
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
