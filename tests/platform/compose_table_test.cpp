// While SDL starts, Xlib is pointed at an empty compose file; afterwards the
// user's own XCOMPOSEFILE, or its absence, is back.
#include "platform/display/compose_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Copies the value at once, because a later setenv or unsetenv may invalidate the pointer getenv
// returned. An unset variable gives nullopt and an empty one gives "", so the tests can tell the
// two apart.
std::optional<std::string> compose_file() {
    const char* v = std::getenv("XCOMPOSEFILE");
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// The inverse of compose_file(): nullopt removes the variable, while an empty string leaves it set
// to nothing.
void set_compose_file(const std::optional<std::string>& v) {
    if (v)
        setenv("XCOMPOSEFILE", v->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

TEST(ComposeTableOff, PointsXlibAtAnEmptyFileAndPutsTheUsersBack) {
    // Covers unset, a path, and set but empty; restoring the last as unset would fail the
    // comparison with `users`.
    const std::optional<std::string> cases[] = {std::nullopt, std::string("/home/user/.XCompose"), std::string()};
    for (const auto& users : cases) {
        SCOPED_TRACE(users ? "\"" + *users + "\"" : "unset");
        set_compose_file(users);
        orv::display::ComposeTableOff off;
        EXPECT_EQ(compose_file(), "/dev/null");
        off.restore();
        EXPECT_EQ(compose_file(), users);
        // Puts in a value that neither the constructor nor restore() would write, so a second
        // restore() that wrote anything would show.
        setenv("XCOMPOSEFILE", "/changed/later", 1);
        off.restore();  // a second call leaves the environment alone
        EXPECT_EQ(compose_file(), "/changed/later");
    }
    unsetenv("XCOMPOSEFILE");
}

TEST(ComposeTableOff, LeavesTheTableAloneWhenSdlIsToUseWayland) {
    struct Case {
        const char* what;
        const char* videodriver;
        const char* display;
        const char* wayland_display;
        bool left_alone;
    };
    // A null field means the variable is unset for that case.
    const Case cases[] = {
        {"SDL_VIDEODRIVER=wayland", "wayland", ":0", "wayland-0", true},
        {"Wayland only", nullptr, nullptr, "wayland-0", true},
        {"both: X11 comes first", nullptr, ":0", "wayland-0", false},
        {"X11 only", nullptr, ":0", nullptr, false},
        {"SDL_VIDEODRIVER=x11", "x11", nullptr, "wayland-0", false},
    };
    // Unsetting on null clears what the case before left behind.
    auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("SDL_VIDEODRIVER", c.videodriver);
        put("DISPLAY", c.display);
        put("WAYLAND_DISPLAY", c.wayland_display);
        set_compose_file(std::string("/home/user/.XCompose"));
        orv::display::ComposeTableOff off;
        EXPECT_EQ(compose_file(), c.left_alone ? "/home/user/.XCompose" : "/dev/null");
        off.restore();
        EXPECT_EQ(compose_file(), "/home/user/.XCompose");
    }
    // The variables belong to the whole process, so they are removed before another test can see
    // them.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XCOMPOSEFILE"}) unsetenv(name);
}

}  // namespace
