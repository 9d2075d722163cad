// The menu bar across the top of a top-level window's surface.
#include "platform/display/driver.h"
#include "platform/user/menu_layout.h"
#include "platform/user/menu_paint.h"
#include "platform/user/menu_tracking.h"
#include "platform/user/metrics.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"

namespace orv::user {

// Does nothing without a menu or a native window. The layout is computed afresh from the surface's
// present width on each paint, so it follows a resize, and just the strip of the bar is marked
// dirty.
void paint_menu_bar(Window* top) {
    Menu* bar = top ? lookup_menu(top->menu) : nullptr;
    if (!bar || !top->native) return;
    gdi::Surface& s = display::driver().surface(top->native);
    int height = menu_bar_height();
    draw_menu_bar(s, height, *bar, layout_menu_bar(*bar, s.width()), tracked_bar_item(top));
    mark_dirty(top, RECT{0, 0, s.width(), height});
}

}  // namespace orv::user
