// A video device's window on the headless display: finding it and reading
// what it shows.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/display/driver.h"
#include "platform/user/window.h"

namespace orv::testing {

inline HWND window_titled(const std::string& title) {
    for (orv::user::Window* w : orv::user::top_level_windows())
        if (w->text == title) return w->handle;
    return nullptr;
}

// Handles messages until `done` holds or `max_messages` have passed; a
// timer keeps messages coming.
inline bool pump_until(HWND w, const std::function<bool()>& done, int max_messages = 2000) {
    SetTimer(w, 77, 20, nullptr);
    MSG m;
    for (int i = 0; i < max_messages && !done() && GetMessageA(&m, nullptr, 0, 0); ++i) DispatchMessageA(&m);
    KillTimer(w, 77);
    return done();
}

// Whether the window's client pixel at (x, y) is within `tolerance` of `rgb` (0xRRGGBB) in each channel.
inline bool shows_colour(HWND w, int x, int y, uint32_t rgb, int tolerance) {
    const orv::gdi::Surface& surface = orv::display::driver().surface(orv::user::lookup(w)->native);
    if (x < 0 || y < 0 || x >= surface.width() || y >= surface.height()) return false;  // not sized to the video yet
    COLORREF c = orv::gdi::colorref_from_pixel(surface.at(x, y));
    return std::abs(GetRValue(c) - int((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(GetGValue(c) - int((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(GetBValue(c) - int(rgb & 0xFF)) <= tolerance;
}

}  // namespace orv::testing
