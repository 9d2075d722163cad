// The desktop scale comes from the first source that has an answer.
#include "platform/display/desktop_scale.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using orv::display::desktop_scale;
using orv::display::ScaleSources;

struct Case {
    const char* what;
    std::map<std::string, std::string> settings;
    std::optional<double> xft_dpi;
    std::optional<double> display_dpi;
    int scale;
};

TEST(DesktopScale, TakesTheFirstSourceWithAnAnswer) {
    const Case cases[] = {
        {"nothing known", {}, std::nullopt, std::nullopt, 1},
        {"own setting first", {{"ORVELLINE_SCALE", "1"}, {"GDK_SCALE", "2"}}, 192, 288, 1},
        {"own setting up", {{"ORVELLINE_SCALE", "3"}}, 96, 96, 3},
        {"bad own setting falls through", {{"ORVELLINE_SCALE", "2.5"}}, 192, std::nullopt, 2},
        {"own setting out of range", {{"ORVELLINE_SCALE", "0"}}, std::nullopt, std::nullopt, 1},
        {"own setting with junk", {{"ORVELLINE_SCALE", "2x"}}, std::nullopt, std::nullopt, 1},
        {"Xft.dpi before GDK_SCALE", {{"GDK_SCALE", "3"}}, 192, 96, 2},
        {"Xft.dpi at 96 keeps scale 1", {{"GDK_SCALE", "2"}}, 96, 192, 1},
        {"Xft.dpi rounds to the nearest", {}, 150, std::nullopt, 2},
        {"Xft.dpi rounds down", {}, 130, std::nullopt, 1},
        {"Xft.dpi not positive", {{"GDK_SCALE", "2"}}, 0, std::nullopt, 2},
        {"GDK_SCALE before the display", {{"GDK_SCALE", "2"}}, std::nullopt, 96, 2},
        {"bad GDK_SCALE falls through", {{"GDK_SCALE", "two"}}, std::nullopt, 288, 3},
        {"display DPI last", {}, std::nullopt, 192, 2},
        {"tiny DPI is still scale 1", {}, std::nullopt, 10, 1},
        {"huge DPI is bounded", {}, 1e9, std::nullopt, orv::display::kMaxScale},
    };
    for (const Case& c : cases) {
        const ScaleSources sources{
            [&](const char* name) {
                auto it = c.settings.find(name);
                return it == c.settings.end() ? nullptr : it->second.c_str();
            },
            [&] { return c.xft_dpi; },
            [&] { return c.display_dpi; },
        };
        EXPECT_EQ(desktop_scale(sources), c.scale) << c.what;
    }
}

TEST(DesktopScale, AsksTheResourceDatabaseOnlyWithoutOwnSetting) {
    int asked = 0;
    const ScaleSources sources{
        [](const char*) { return "2"; },
        [&] {
            ++asked;
            return std::optional<double>(96);
        },
        [] { return std::optional<double>(); },
    };
    EXPECT_EQ(desktop_scale(sources), 2);
    EXPECT_EQ(asked, 0);
}

}  // namespace
