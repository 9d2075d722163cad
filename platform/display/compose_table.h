// The X input method's Compose table, left out while SDL starts.
#pragma once

#include <optional>
#include <string>

namespace orv::display {

// SDL opens an X input method at start-up, and Xlib parses the locale's
// Compose table for it: some 15 ms for a UTF-8 locale. The program reads no
// text from the input method (its characters come from virtual keys), so
// Xlib is pointed at an empty compose file until SDL is up. Not when SDL is
// to use Wayland (SDL_VIDEODRIVER, or WAYLAND_DISPLAY without DISPLAY).
//
// Construct it before the program starts a thread: setting a new variable
// may move the environment. Putting it back changes the environment in place.
class ComposeTableOff {
public:
    ComposeTableOff();
    ComposeTableOff(const ComposeTableOff&) = delete;
    ComposeTableOff& operator=(const ComposeTableOff&) = delete;

    // Puts XCOMPOSEFILE back as it was; later calls do nothing.
    void restore();

private:
    std::optional<std::string> saved_;
    bool active_ = false;
};

}  // namespace orv::display
