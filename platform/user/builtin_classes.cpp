/*
 * Lists the built-in button and listbox classes in a static table, so the returned span stays
 * valid.
 */
#include "platform/user/controls.h"
#include "platform/user/window_class.h"

namespace orv::user {

std::span<const BuiltinClass> builtin_classes() {
    static const BuiltinClass classes[] = {
        {"button", button_proc, 0, nullptr},
        {"listbox", listbox_proc, CS_DBLCLKS, nullptr},
    };
    return classes;
}

}  // namespace orv::user
