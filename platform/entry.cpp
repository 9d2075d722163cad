// The program's start: pick the SDL display, then run the program's WinMain.
#include <cstdio>
#include <string>

#include "platform/display/driver.h"
#include "platform/gdi/font.h"
#include "platform/user/module.h"
#include "platform/user/window.h"

int main(int argc, char** argv) {
    orv::gdi::Font::prepare_system();  // fontconfig's set-up overlaps SDL's
    auto driver = orv::display::make_sdl_driver();
    if (!driver) {
        std::fprintf(stderr, "orvelline: cannot open the display (is DISPLAY set?)\n");
        return 1;
    }
    orv::gdi::Font::set_scale(driver->scale());
    orv::display::use_driver(std::move(driver));

    __argc = argc;
    __argv = argv;
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    int code = WinMain(orv::user::module_instance(), nullptr, command_line.data(), SW_SHOWNORMAL);
    orv::user::destroy_all_windows();
    orv::display::use_driver(nullptr);
    return code;
}
