// The desktop's scale, a whole number, 1 at 96 DPI. Taken from the first of:
// the setting ORVELLINE_SCALE, the Wayland output's scale, Xft.dpi in the X
// resource database, GDK_SCALE, the display's DPI; otherwise 1.
#pragma once

#include <functional>
#include <optional>

namespace orv::display {

constexpr int kMaxScale = 16;

// Each source is asked only when those before it have no answer.
struct ScaleSources {
    std::function<const char*(const char* name)> setting;  // an environment variable
    std::function<std::optional<int>()> output_scale;       // the compositor's, under Wayland
    std::function<std::optional<double>()> xft_dpi;
    std::function<std::optional<double>()> display_dpi;
};

int desktop_scale(const ScaleSources& sources);

// The main window's outer size at scale 1; every metric, and so the window,
// grows with the scale.
constexpr int kWindowWidthAtScale1 = 401;
constexpr int kWindowHeightAtScale1 = 328;

// `scale`, or the largest below it at which the main window fits a screen
// area of width x height; never below 1.
int scale_that_fits(int scale, int width, int height);

}  // namespace orv::display
