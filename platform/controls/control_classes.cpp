/*
 * Ties two class names to their window procedures; only the list box asks for double clicks, which
 * its procedure handles.
 */
#include "platform/controls/controls.h"

#include "platform/user/window_class.h"

namespace orv::controls {

using namespace user;

void register_control_classes() {
    user::register_builtin_class({"button", button_proc, 0, nullptr});
    user::register_builtin_class({"listbox", listbox_proc, CS_DBLCLKS, nullptr});
}

}  // namespace orv::controls
