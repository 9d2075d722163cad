// The desktop's scale, a whole number, 1 at 96 DPI. Taken from the first of:
// the setting ORVELLINE_SCALE, Xft.dpi in the X resource database,
// GDK_SCALE, the display's DPI; otherwise 1.
#pragma once

#include <functional>
#include <optional>

namespace orv::display {

constexpr int kMaxScale = 16;

// Each source is asked only when those before it have no answer.
struct ScaleSources {
    std::function<const char*(const char* name)> setting;  // an environment variable
    std::function<std::optional<double>()> xft_dpi;
    std::function<std::optional<double>()> display_dpi;
};

int desktop_scale(const ScaleSources& sources);

}  // namespace orv::display
