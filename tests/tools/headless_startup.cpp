// Writes the player's start-up window, rendered on the headless display at
// 7 x 16 times SCALE (default 1), as a PNG: the reference for the screenshot
// of the real window.
#include <cstdio>
#include <cstdlib>

#include "platform/testing/harness.h"

int main(int argc, char** argv) {
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if ((argc != 2 && argc != 3) || scale < 1) {
        std::fprintf(stderr, "usage: headless_startup OUT.png [SCALE]\n");
        return 2;
    }
    orv::testing::Harness h({7 * scale, 16 * scale, scale});
    h.start_winmain();
    bool saved = h.save_png(h.main_window(), argv[1]);
    h.close(h.main_window());
    return saved ? 0 : 1;
}
