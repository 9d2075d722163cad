/*
 * Hands the window layer three callbacks, for painting the bar, mouse tracking and keyboard
 * tracking. Painting lays the bar out afresh and asks the tracker which item is lit, so a repaint
 * during tracking keeps the highlight.
 */
#include "platform/menus/menu_bar.h"

#include "platform/display/driver.h"
#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_paint.h"
#include "platform/menus/menu_tracking.h"
#include "platform/user/metrics.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"

namespace orv::menus {

using namespace user;

namespace {

void paint_bar(Window* top) {
    Menu* bar = top ? user::lookup_menu(top->menu) : nullptr;
    if (!bar || !top->native) return;
    gdi::Surface& s = display::driver().surface(top->native);
    int height = user::menu_bar_height();
    draw_menu_bar(s, height, *bar, layout_menu_bar(*bar, s.width()), tracked_bar_item(top));
    // Only the bar's own rows are marked, since nothing below them was drawn.
    user::mark_dirty(top, RECT{0, 0, s.width(), height});
}

}  // namespace

void install_menu_bar() { user::install_menu_bar({paint_bar, track_bar_mouse, track_bar_keyboard}); }

}  // namespace orv::menus
