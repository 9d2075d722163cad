// Settings the desktop keeps in the X resource database.
#pragma once

#include <future>
#include <optional>

namespace orv::display {

// Xft.dpi of the display named by DISPLAY; nothing when it is unset or not
// a positive number.
std::optional<double> xft_dpi();

// xft_dpi() on a connection and a thread of their own, begun now so that it
// is ready when SDL is: Xlib is made safe for threads first.
std::shared_future<std::optional<double>> xft_dpi_ahead();

}  // namespace orv::display
