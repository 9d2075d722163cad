// While SDL starts, Xlib is pointed at an empty compose file; afterwards the
// user's own XCOMPOSEFILE, or its absence, is back.
#include "platform/display/compose_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> compose_file() {
    const char* v = std::getenv("XCOMPOSEFILE");
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void set_compose_file(const std::optional<std::string>& v) {
    if (v)
        setenv("XCOMPOSEFILE", v->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

TEST(ComposeTableOff, PointsXlibAtAnEmptyFileAndPutsTheUsersBack) {
    const std::optional<std::string> cases[] = {std::nullopt, std::string("/home/user/.XCompose"), std::string()};
    for (const auto& users : cases) {
        SCOPED_TRACE(users ? "\"" + *users + "\"" : "unset");
        set_compose_file(users);
        orv::display::ComposeTableOff off;
        EXPECT_EQ(compose_file(), "/dev/null");
        off.restore();
        EXPECT_EQ(compose_file(), users);
        setenv("XCOMPOSEFILE", "/changed/later", 1);
        off.restore();  // a second call leaves the environment alone
        EXPECT_EQ(compose_file(), "/changed/later");
    }
    unsetenv("XCOMPOSEFILE");
}

}  // namespace
