// Writes the program's icon resource "Icon" as a PNG file, for the desktop.
// Usage: icon_png OUTPUT.png
#include <cstdio>

#include "platform/platform.h"
#include "platform/user/icon.h"
#include "platform/user/module.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_png OUTPUT.png\n");
        return 2;
    }
    const orv::gdi::Surface* image = orv::user::icon_image(LoadIconA(orv::user::module_instance(), "Icon"));
    if (!image || !image->save_png(argv[1])) {
        std::fprintf(stderr, "icon_png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
