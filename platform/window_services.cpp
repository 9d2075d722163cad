/*
 * Registers the control classes first and then installs the menu bar.
 */
#include "platform/window_services.h"

#include "platform/controls/controls.h"
#include "platform/menus/menu_bar.h"

namespace orv {

void install_window_services() {
    controls::register_control_classes();
    menus::install_menu_bar();
}

}  // namespace orv
