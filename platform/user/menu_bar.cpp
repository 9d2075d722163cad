// Placeholder until the menu bar lands: draws nothing, tracks nothing.
#include "platform/user/nonclient.h"

namespace orv::user {

void paint_menu_bar(Window*) {}
void track_menu_bar_mouse(Window*, int, int) {}
void track_menu_bar_keyboard(Window*, char) {}

}  // namespace orv::user
