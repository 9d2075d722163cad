// Writes the program's icon resource "Icon" as the desktop's icon files:
// DIR/hicolor/NxN/apps/orvelline.png for each size given. (The scalable
// icon is the same design in shapes, player/resources/orvelline.svg.)
// Usage: icon_files DIR SIZE...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/resample.h"
#include "platform/platform.h"
#include "platform/user/icon.h"
#include "platform/user/module.h"

namespace {

// The folder of one size's icon, made when missing.
std::string apps_folder(const std::string& root, const std::string& size) {
    const std::string folder = root + "/hicolor/" + size + "/apps";
    std::error_code ec;
    // The error code overload keeps a failed creation from throwing. The result isn't looked at
    // here, so a missing folder shows up when the caller's write into it fails.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_files DIR SIZE...\n");
        return 2;
    }
    const orv::gdi::Surface* image = orv::user::icon_image(LoadIconA(orv::user::module_instance(), "Icon"));
    if (!image) {
        std::fprintf(stderr, "icon_files: the program has no icon\n");
        return 1;
    }
    const std::string root = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        const std::string path = apps_folder(root, dimensions) + "/orvelline.png";
        if (size < 1 || !orv::gdi::resampled(*image, size, size).save_png(path)) {
            std::fprintf(stderr, "icon_files: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
