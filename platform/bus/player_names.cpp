#include "platform/bus/player_names.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace orv::bus {

namespace {

constexpr const char* kDisplayNamePrefix = "org.orvelline.orvelline.display.";
// Of the display's name, this many bytes name the player: bus names are short.
constexpr size_t kMaxDisplayBytes = 64;

std::string_view variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The display SDL opens, as a kind and its name: X11's screen number is
// left out, since every screen of a display is the same display.
std::string display_key() {
    std::string_view driver = variable("SDL_VIDEODRIVER");
    std::string_view x11 = variable("DISPLAY"), wayland = variable("WAYLAND_DISPLAY");
    bool wayland_wanted = driver.empty() ? x11.empty() && !wayland.empty()
                                         : strcasecmp(std::string(driver).c_str(), "wayland") == 0;
    if (wayland_wanted) return "wayland_" + std::string(wayland);
    size_t colon = x11.rfind(':'), dot = x11.rfind('.');
    if (colon != std::string_view::npos && dot != std::string_view::npos && dot > colon) x11 = x11.substr(0, dot);
    return "x11_" + std::string(x11);
}

}  // namespace

std::string display_player_name() {
    std::string key = display_key().substr(0, kMaxDisplayBytes);
    // A bus name's elements hold letters, digits and '_' only: any other byte as _XX.
    std::string name = kDisplayNamePrefix;
    for (unsigned char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            name += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "_%02X", c);
            name += escaped;
        }
    }
    return name;
}

}  // namespace orv::bus
