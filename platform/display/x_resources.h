// Settings the desktop keeps in the X resource database.
#pragma once

#include <optional>

namespace orv::display {

// Xft.dpi of the display named by DISPLAY; nothing when it is unset or not
// a positive number.
std::optional<double> xft_dpi();

}  // namespace orv::display
