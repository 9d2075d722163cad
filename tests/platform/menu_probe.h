// The probe program with the test menu, and where its menu bar items and
// popups lie, for the menu tests.
#pragma once

#include <vector>

#include "platform/menus/menu_layout.h"
#include "platform/testing/harness.h"
#include "test_program.h"

namespace menu_probe {

enum BarItem { kRun, kKind, kHelp };

struct MenuProbe {
    orv::testing::Harness h;
    HWND main = nullptr;
    std::vector<RECT> bar;

    explicit MenuProbe(probe::Options options = {});

    // The popup of a bar item as it opens on this window.
    orv::menus::PopupLayout popup(BarItem item);
    // The menu commands the window received, in order.
    std::vector<UINT> commands() const;

    // Mouse input at surface points.
    void click(POINT at) { h.surface_click(main, int(at.x), int(at.y)); }
    void move(POINT at);
    void press(POINT at);
    void release(POINT at);

    std::vector<uint32_t> pixels() const;
    // Pixels inside `r` that differ between two snapshots.
    long changed(const std::vector<uint32_t>& before, const RECT& r) const;
};

POINT centre(const RECT& r);

}  // namespace menu_probe
