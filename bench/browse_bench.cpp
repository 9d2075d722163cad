// Entering a folder of N wave files: the time from the double-click to the
// browser filled and painted, for N = 10,000, 100,000 and 1,000,000, beside
// `find DIR -maxdepth 1 -type f -printf '%s %f\n' | sort` on the same folder,
// which reads each file's size as the player does. The player's time is taken
// in its own process, from the double-click until it is idle with the list
// painted; the floor's as a whole process. Runs alternate, player then floor;
// medians of 5 (of 3 at 1,000,000).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "platform/testing/harness.h"
#include "platform/testing/temp_tree.h"
#include "player/state/player_state.h"

namespace {

using bench::median;
using bench::now_ms;

constexpr int kRuns = 5;

// In a process of its own: starts the player at the tree's root and enters "big".
double enter_folder(const std::string& root) {
    orv::fs::set_drive_setup({root, root + "/mounts.txt", "bench"});
    std::ofstream(root + "/mounts.txt");
    std::filesystem::current_path(root);
    orv::fs::reset_current_directories();
    setenv("ORVELLINE_AUDIO_SINK", "fakesink", 1);  // no box about a missing output holds the window
    orv::testing::Harness h;
    h.start_winmain();
    HWND files = h.control(IDC_FILES);
    std::vector<std::string> entries = h.entries(files);
    int index = int(std::find(entries.begin(), entries.end(), "[big]") - entries.begin());
    double start = now_ms();
    h.double_click_entry(files, index);
    double took = now_ms() - start;
    size_t listed = h.entries(files).size();
    if (listed < 10) std::fprintf(stderr, "only %zu entries listed\n", listed);
    h.call([] { DestroyWindow(GetParent(player.hwndFiles)); });
    return took;
}

double run_child(const char* self, const std::string& root) {
    std::string out = root + "/took.txt";
    std::string cmd = std::string("'") + self + "' --enter '" + root + "' > '" + out + "'";
    if (std::system(cmd.c_str()) != 0) return -1;
    double ms = -1;
    std::ifstream(out) >> ms;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--enter") {
        std::printf("%.3f\n", enter_folder(argv[2]));
        return 0;
    }
    orv::testing::TempTree tree;
    std::printf("%-10s %14s %14s %8s\n", "files", "player (ms)", "floor (ms)", "ratio");
    double per_size[3] = {};
    const int sizes[3] = {10000, 100000, 1000000};
    for (int s = 0; s < 3; ++s) {
        std::string root = tree.path(std::to_string(sizes[s]));
        bench::make_wave_folder(root + "/big", sizes[s]);
        std::vector<double> player_ms, find_times;
        for (int i = 0; i < (sizes[s] < 1000000 ? kRuns : 3); ++i) {
            player_ms.push_back(run_child(argv[0], root));
            find_times.push_back(bench::find_sizes_sort_ms(root + "/big"));
        }
        per_size[s] = median(player_ms);
        double f = median(find_times);
        std::printf("%-10d %14.1f %14.1f %8.2f\n", sizes[s], per_size[s], f, per_size[s] / f);
    }
    std::printf("100,000 / 10,000 player time: %.2f; 1,000,000 / 100,000: %.2f\n", per_size[1] / per_size[0],
                per_size[2] / per_size[1]);
    return 0;
}
