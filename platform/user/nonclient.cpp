/*
 * Forwards menu bar painting and tracking to the handlers last installed; a handler left null
 * turns its call into a no-op, so windows work without a menu bar.
 */
#include "platform/user/nonclient.h"

namespace orv::user {

namespace {

MenuBarHandlers g_menu_bar{};

}  // namespace

void install_menu_bar(const MenuBarHandlers& handlers) { g_menu_bar = handlers; }

void paint_menu_bar(Window* top) {
    if (g_menu_bar.paint) g_menu_bar.paint(top);
}

void track_menu_bar_mouse(Window* top, int x, int y) {
    if (g_menu_bar.track_mouse) g_menu_bar.track_mouse(top, x, y);
}

void track_menu_bar_keyboard(Window* top, char mnemonic) {
    if (g_menu_bar.track_keyboard) g_menu_bar.track_keyboard(top, mnemonic);
}

}  // namespace orv::user
