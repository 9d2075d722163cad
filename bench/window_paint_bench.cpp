// Full repaints of the player's window on the headless display, started in
// a folder of wave files named in ASCII, then in one named in five other
// scripts, each in a process of its own. Prints the time per repaint.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/harness.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRepaints = 2000;

double repaint_ms() {
    orv::testing::Harness h;
    h.start_winmain();
    const HWND main = h.main_window();
    const auto repaint = [main] {
        orv::user::invalidate_tree(orv::user::lookup(main), true);
        MSG msg;
        while (orv::user::next_paint_message(msg)) DispatchMessageA(&msg);
    };
    h.call(repaint);  // glyphs and faces loaded before anything is timed
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRepaints; ++i) h.call(repaint);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    h.close(main);
    return ms / kRepaints;
}

fs::path folder_of(const fs::path& root, const std::string& name, const std::vector<std::string>& files) {
    const fs::path dir = root / name;
    fs::create_directories(dir);
    for (const std::string& f : files) std::ofstream(dir / (f + ".wav")) << "RIFF";
    return dir;
}

// Runs this program again in `folder`, where it measures.
void measure_in(const fs::path& folder, const char* label) {
    std::printf("full repaint, %s: ", label);
    std::fflush(stdout);
    const std::string command = "cd '" + folder.string() + "' && " + fs::read_symlink("/proc/self/exe").string() + " --here";
    if (std::system(command.c_str()) != 0) std::printf("failed\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--here") {
        std::printf("%.3f ms\n", repaint_ms());
        return 0;
    }
    char tmpl[] = "/tmp/orv-paint-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path root(tmpl);
    measure_in(folder_of(root, "ascii", {"Track 01", "track 02", "Some Title", "another_one", "x"}), "ASCII names");
    measure_in(folder_of(root, "mixed",
                         {"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", "\u0645\u0631\u062d\u0628\u0627",
                          "\u65e5\u672c\u8a9e\u306e\u6b4c", "\u0928\u092e\u0938\u094d\u0924\u0947", "\U0001f3b5 emoji"}),
               "names in 5 other scripts");
    fs::remove_all(root);
    return 0;
}
