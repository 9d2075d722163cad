// Writes the player's start-up window, rendered on the headless display at
// 7 x 16, as a PNG: the reference for the screenshot of the real window.
#include <cstdio>

#include "platform/testing/harness.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: headless_startup OUT.png\n");
        return 2;
    }
    orv::testing::Harness h;
    h.start_winmain();
    bool saved = h.save_png(h.main_window(), argv[1]);
    h.close(h.main_window());
    return saved ? 0 : 1;
}
