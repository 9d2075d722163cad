// The desktop scale comes from the first source that has an answer.
#include "platform/display/desktop_scale.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using orv::display::desktop_scale;
using orv::display::ScaleSources;

// Checks how the desktop scale is chosen and then limited to the screen. Each row fills a
// ScaleSources with callbacks that answer from the row, and desktop_scale has to take the first
// usable answer: ORVELLINE_SCALE, the output's scale, Xft.dpi, GDK_SCALE, then the display's DPI.
// The remaining tests check that later sources aren't asked needlessly, and that scale_that_fits
// lowers a scale until the window fits.
struct Case {
    const char* what;
    std::map<std::string, std::string> settings;
    std::optional<int> output_scale;
    std::optional<double> xft_dpi;
    std::optional<double> display_dpi;
    int scale;
};

TEST(DesktopScale, TakesTheFirstSourceWithAnAnswer) {
    // A DPI is divided by 96 and rounded: 150 gives 1.56 and so 2, 130 gives 1.35 and so 1. A
    // setting that is not a whole number in range counts as no answer, so "2.5" passes the choice
    // on to Xft.dpi. Results stay between 1 and kMaxScale.
    const Case cases[] = {
        {"nothing known", {}, std::nullopt, std::nullopt, std::nullopt, 1},
        {"own setting first", {{"ORVELLINE_SCALE", "1"}, {"GDK_SCALE", "2"}}, std::nullopt, 192, 288, 1},
        {"own setting up", {{"ORVELLINE_SCALE", "3"}}, std::nullopt, 96, 96, 3},
        {"bad own setting falls through", {{"ORVELLINE_SCALE", "2.5"}}, std::nullopt, 192, std::nullopt, 2},
        {"own setting out of range", {{"ORVELLINE_SCALE", "0"}}, std::nullopt, std::nullopt, std::nullopt, 1},
        {"own setting with junk", {{"ORVELLINE_SCALE", "2x"}}, std::nullopt, std::nullopt, std::nullopt, 1},
        {"Xft.dpi before GDK_SCALE", {{"GDK_SCALE", "3"}}, std::nullopt, 192, 96, 2},
        {"Xft.dpi at 96 keeps scale 1", {{"GDK_SCALE", "2"}}, std::nullopt, 96, 192, 1},
        {"Xft.dpi rounds to the nearest", {}, std::nullopt, 150, std::nullopt, 2},
        {"Xft.dpi rounds down", {}, std::nullopt, 130, std::nullopt, 1},
        {"Xft.dpi not positive", {{"GDK_SCALE", "2"}}, std::nullopt, 0, std::nullopt, 2},
        {"GDK_SCALE before the display", {{"GDK_SCALE", "2"}}, std::nullopt, std::nullopt, 96, 2},
        {"bad GDK_SCALE falls through", {{"GDK_SCALE", "two"}}, std::nullopt, std::nullopt, 288, 3},
        {"display DPI last", {}, std::nullopt, std::nullopt, 192, 2},
        {"tiny DPI is still scale 1", {}, std::nullopt, std::nullopt, 10, 1},
        {"huge DPI is bounded", {}, std::nullopt, 1e9, std::nullopt, orv::display::kMaxScale},
        {"own setting before the output's", {{"ORVELLINE_SCALE", "2"}}, 2, std::nullopt, std::nullopt, 2},
        {"own setting applies once on a doubled output", {{"ORVELLINE_SCALE", "1"}}, 2, 192, 192, 1},
        {"the Wayland output before Xft.dpi", {{"GDK_SCALE", "3"}}, 2, 96, 96, 2},
        {"a huge output scale is bounded", {}, 99, std::nullopt, std::nullopt, orv::display::kMaxScale},
    };
    for (const Case& c : cases) {
        const ScaleSources sources{
            [&](const char* name) {
                // An unset name gives null, as getenv does. The pointer refers to text in the
                // row's map, which outlives the call.
                auto it = c.settings.find(name);
                return it == c.settings.end() ? nullptr : it->second.c_str();
            },
            [&] { return c.output_scale; },
            [&] { return c.xft_dpi; },
            [&] { return c.display_dpi; },
        };
        EXPECT_EQ(desktop_scale(sources), c.scale) << c.what;
    }
}

TEST(DesktopScale, AsksTheResourceDatabaseOnlyWithoutOwnSetting) {
    int asked = 0;
    // Every setting reads "2" here, so the own setting answers at once and the counting callback
    // must stay unused.
    const ScaleSources sources{
        [](const char*) { return "2"; },
        [] { return std::optional<int>(); },
        [&] {
            ++asked;
            return std::optional<double>(96);
        },
        [] { return std::optional<double>(); },
    };
    EXPECT_EQ(desktop_scale(sources), 2);
    EXPECT_EQ(asked, 0);
}

struct FitCase {
    const char* what;
    int scale, width, height;
    int fits;
};

TEST(DesktopScale, IsLoweredToTheLargestAtWhichTheWindowFits) {
    using orv::display::scale_that_fits;
    // A width of 802 holds scale 2 and 801 does not, so the window is 401 wide at scale 1. At 1280
    // that allows 3 (1203) but not 4 (1604). In "the height decides" 4000 is wide enough for 4,
    // and 1024 of height brings it down to 3. A screen too small even for scale 1 still gives 1.
    const FitCase cases[] = {
        {"fits as it is", 2, 1280, 1024, 2},
        {"nine on 1280 x 1024 is three", 9, 1280, 1024, 3},
        {"the height decides", 4, 4000, 1024, 3},
        {"the width decides", 4, 1300, 4000, 3},
        {"exactly the window", 2, 802, 656, 2},
        {"one pixel short", 2, 801, 656, 1},
        {"never below one", 3, 200, 100, 1},
        {"one stays one", 1, 1280, 1024, 1},
    };
    for (const FitCase& c : cases) EXPECT_EQ(scale_that_fits(c.scale, c.width, c.height), c.fits) << c.what;
}

}  // namespace
