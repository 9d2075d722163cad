// Settings the desktop keeps in the X resource database.
#pragma once

#include <future>
#include <optional>
#include <string>

namespace orv::display {

// The resource database's text that the display named by DISPLAY keeps;
// nothing without a display or a database.
std::optional<std::string> x_resource_string();

// Xft.dpi in the resource database's text `resources`; nothing when it is
// unset or not a positive number. Xlib's parser reads the locale: call it
// where nothing sets the locale at the same time (not beside SDL_Init).
std::optional<double> xft_dpi_of(const std::string& resources);

// Xft.dpi of the display named by DISPLAY.
std::optional<double> xft_dpi();

// x_resource_string() on a connection and a thread of their own, begun now
// so that it is ready when SDL is: Xlib is made safe for threads first.
std::shared_future<std::optional<std::string>> x_resource_string_ahead();

}  // namespace orv::display
