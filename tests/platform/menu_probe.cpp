/*
 * Starts the probe program with its test menu and gives the menu tests positions, input and pixels
 * to work with. The constructor must finish first, because it fills in the window and the bar
 * rectangles that the popup and mouse helpers use. Rectangles and mouse points here count from the
 * top left of the surface, with the bar at the top.
 */
#include "menu_probe.h"

#include <gtest/gtest.h>

#include "platform/display/headless_driver.h"
#include "platform/user/menu.h"
#include "platform/user/metrics.h"
#include "platform/user/window.h"

namespace menu_probe {

using orv::user::lookup_menu;

MenuProbe::MenuProbe(probe::Options options) {
    options.menu = "test_Menu";
    probe::start(h, std::move(options));
    main = probe::program().main;
    int width = h.surface(main).width();
    // Laid out once for the starting width, so these rectangles hold only while the surface keeps
    // that width.
    bar = h.call([&] { return orv::menus::layout_menu_bar(*lookup_menu(GetMenu(main)), width); });
}

// The item must have a popup, since the menu found from its handle is dereferenced.
orv::menus::PopupLayout MenuProbe::popup(BarItem item) {
    SIZE size{h.surface(main).width(), h.surface(main).height()};
    return h.call([&] {
        HMENU sub = lookup_menu(GetMenu(main))->items[size_t(item)].popup;
        return orv::menus::layout_popup(*lookup_menu(sub), bar[size_t(item)], size);
    });
}

std::vector<UINT> MenuProbe::commands() const {
    std::vector<UINT> ids;
    for (const probe::Received& r : probe::program().of(WM_COMMAND)) {
        EXPECT_EQ(HIWORD(r.wParam), 0);
        EXPECT_EQ(r.lParam, 0);
        ids.push_back(LOWORD(r.wParam));
    }
    return ids;
}

// Harness mouse input counts from the client area, so a point on the bar gets a negative y.
void MenuProbe::move(POINT at) { h.mouse_move(main, int(at.x), int(at.y) - orv::user::menu_bar_height()); }
void MenuProbe::press(POINT at) { h.mouse_down(main, int(at.x), int(at.y) - orv::user::menu_bar_height()); }
void MenuProbe::release(POINT at) { h.mouse_up(main, int(at.x), int(at.y) - orv::user::menu_bar_height()); }

std::vector<uint32_t> MenuProbe::pixels() const {
    const orv::gdi::Surface& s = h.surface(main);
    return std::vector<uint32_t>(s.data(), s.data() + size_t(s.width()) * size_t(s.height()));
}

// Both snapshots must have the same width, as it gives the row stride; points of `r` off the
// surface are skipped.
long MenuProbe::changed(const std::vector<uint32_t>& before, const RECT& r) const {
    const orv::gdi::Surface& s = h.surface(main);
    long n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (s.contains(int(x), int(y)) && s.at(int(x), int(y)) != before[size_t(y) * size_t(s.width()) + size_t(x)])
                ++n;
    return n;
}

POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace menu_probe
