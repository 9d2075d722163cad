// The play queue at 10, 1,000 and 100,000 entries: the CPU time of one
// advance (an item ends, entry 0 leaves, the next starts and the window is
// painted), of a Remove (of the middle entry) and of an Add, on the headless
// display with the scripted media engine (any argument: with GStreamer into
// a fakesink); medians of 31. Then Add All of a folder of 100,000 files
// beside `find DIR -maxdepth 1 -iname '*.wav' -size +0 | sort` on the same
// folder, medians of 5. Last, with every file of a folder of 10 and of
// 100,000 queued (their names on disk in upper case, the queue's in lower):
// the CPU time of one advance, median of 31 (the entry played goes back to
// the end of the queue), and the CPU time per file of the hand-off's kind
// check of 10 of its files (its full path, its search, its first 12 bytes
// through mmio), median of 31.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "platform/testing/harness.h"
#include "platform/testing/scripted_media.h"
#include "platform/testing/temp_tree.h"
#include "player/browse/browse.h"
#include "player/playback/playback.h"
#include "player/state/player_state.h"

namespace {

using bench::median;
using bench::now_ms;

double thread_cpu_us() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

HWND main_window() { return GetParent(player.hwndFiles); }

// Runs `op` on the program thread, paints what it invalidated, and returns the CPU time in microseconds.
template <class F>
double timed(orv::testing::Harness& h, F op) {
    return h.call([&] {
        double start = thread_cpu_us();
        op();
        UpdateWindow(main_window());
        UpdateWindow(player.hwndQueue);
        return thread_cpu_us() - start;
    });
}

struct Costs {
    double advance = 0, remove = 0, add = 0;
    double advance_work = 0;  // of the list storage
};

Costs queue_costs(const orv::testing::TempTree& tree, int entries) {
    orv::testing::Harness h;
    h.start_winmain();
    const std::string path = tree.windows("Music/a.wav");
    h.call([&] {
        for (int i = 0; i < entries; ++i) SendMessageA(player.hwndQueue, LB_ADDSTRING, 0, LPARAM(path.c_str()));
        SendMessageA(main_window(), WM_COMMAND, IDC_PLAY, 0);
    });
    std::vector<std::string> listed = h.entries(h.control(IDC_FILES));
    const int file = int(std::find(listed.begin(), listed.end(), "a.wav") - listed.begin());
    constexpr int kOps = 31;
    std::vector<double> advance, remove, add, work;
    for (int i = 0; i < kOps; ++i) {
        uint64_t before = h.list_storage_work();
        advance.push_back(timed(h, [] { FinishItem(main_window()); }));
        work.push_back(double(h.list_storage_work() - before));
        h.call([] { SendMessageA(player.hwndQueue, LB_ADDSTRING, 0, LPARAM("c:\\music\\a.wav")); });
        remove.push_back(timed(h, [entries] {
            SendMessageA(player.hwndQueue, LB_SETCURSEL, WPARAM(entries / 2), 0);
            RemoveQueueEntry(main_window());
        }));
        add.push_back(timed(h, [file] {
            SendMessageA(player.hwndFiles, LB_SETCURSEL, WPARAM(file), 0);
            SendMessageA(main_window(), WM_COMMAND, IDC_ADD, 0);
        }));
    }
    h.call([] { DestroyWindow(main_window()); });
    return Costs{median(advance), median(remove), median(add), median(work)};
}

constexpr int kFolderFiles = 100000;

// Add All in the folder "Big", from the command to the window painted, in ms.
double add_all_ms(const orv::testing::TempTree& tree) {
    tree.use_as_root("", "Big");
    orv::testing::Harness h;
    h.start_winmain();
    double ms = h.call([] {
        double start = now_ms();
        SendMessageA(main_window(), WM_COMMAND, IDC_ADDALL, 0);
        UpdateWindow(main_window());
        UpdateWindow(player.hwndQueue);
        return now_ms() - start;
    });
    int queued = h.call([] { return int(SendMessageA(player.hwndQueue, LB_GETCOUNT, 0, 0)); });
    if (queued != kFolderFiles) std::fprintf(stderr, "only %d files queued\n", queued);
    h.call([] { DestroyWindow(main_window()); });
    return ms;
}

// Folders just written are read again at each lookup until they have stood
// unchanged for two seconds; the user's folders have.
void let_folders_settle() { sleep(3); }

double folder_advance_us(const orv::testing::TempTree& tree, const std::string& dir) {
    tree.use_as_root("", dir);
    orv::testing::Harness h;
    h.start_winmain();
    h.call([] {
        SendMessageA(main_window(), WM_COMMAND, IDC_ADDALL, 0);
        SendMessageA(main_window(), WM_COMMAND, IDC_PLAY, 0);
    });
    std::vector<double> advance;
    for (int i = 0; i < 31; ++i) {
        char played[MAX_PATH] = "";
        h.call([&] { SendMessageA(player.hwndQueue, LB_GETTEXT, 0, LPARAM(played)); });
        advance.push_back(timed(h, [] { FinishItem(main_window()); }));
        h.call([&] { SendMessageA(player.hwndQueue, LB_ADDSTRING, 0, LPARAM(played)); });
    }
    h.call([] { DestroyWindow(main_window()); });
    return median(advance);
}

// What the hand-off does to learn a handed file's kind.
bool check_kind(const char* handed) {
    char path[MAX_PATH];
    if (GetFullPathNameA(handed, sizeof path, path, nullptr) >= sizeof path) return false;
    _finddata_t found;
    intptr_t search = _findfirst(path, &found);
    if (search == -1) return false;
    _findclose(search);
    MMIOINFO info{};
    HMMIO file = mmioOpenA(path, &info, MMIO_READ);
    if (!file) return false;
    char head[12];
    mmioRead(file, head, sizeof head);
    mmioClose(file, 0);
    return true;
}

double kind_check_us_per_file(const orv::testing::TempTree& tree, const std::string& dir) {
    constexpr int kHanded = 10;
    std::vector<std::string> files;
    char name[64];
    for (int i = 0; i < kHanded; ++i) {
        std::snprintf(name, sizeof name, "/Track%06d.WAV", i);
        files.push_back(tree.native(dir) + name);
    }
    tree.use_as_root("", "");
    std::vector<double> per_file;
    for (int run = 0; run < 31; ++run) {
        double start = thread_cpu_us();
        for (const std::string& f : files)
            if (!check_kind(f.c_str())) std::fprintf(stderr, "%s not found\n", f.c_str());
        per_file.push_back((thread_cpu_us() - start) / kHanded);
    }
    return median(per_file);
}

}  // namespace

int main(int argc, char**) {
    orv::testing::TempTree tree;
    tree.dir("Music");
    bench::write_tone_wave(tree.native("Music/a.wav"), 1);
    tree.use_as_root("", "Music");
    if (argc == 1) orv::testing::ScriptedMedia::use();
    setenv("ORVELLINE_AUDIO_SINK", "fakesink", 1);
    std::printf("%-10s %14s %14s %14s %14s\n", "entries", "advance (us)", "remove (us)", "add (us)", "advance work");
    Costs at10{};
    for (int n : {10, 1000, 100000}) {
        Costs c = queue_costs(tree, n);
        if (n == 10) at10 = c;
        std::printf("%-10d %14.1f %14.1f %14.1f %14.0f\n", n, c.advance, c.remove, c.add, c.advance_work);
        if (n == 100000)
            std::printf("ratio 100000 / 10: advance %.2f, remove %.2f, add %.2f, advance work %.2f\n",
                        c.advance / at10.advance, c.remove / at10.remove, c.add / at10.add,
                        c.advance_work / at10.advance_work);
    }
    bench::make_wave_folder(tree.native("Big"), kFolderFiles);
    std::vector<double> ours, floor;
    for (int i = 0; i < 5; ++i) {
        ours.push_back(add_all_ms(tree));
        floor.push_back(bench::find_sort_ms(tree.native("Big")));
    }
    std::printf("Add All of %d files: %.1f ms, find|sort %.1f ms, ratio %.2f\n", kFolderFiles, median(ours),
                median(floor), median(ours) / median(floor));

    bench::make_wave_folder(tree.native("Ten"), 10);
    let_folders_settle();
    const double advance_ten = folder_advance_us(tree, "Ten"), advance_big = folder_advance_us(tree, "Big");
    std::printf("advance, the whole folder queued: %.1f us at 10 files, %.1f us at %d, ratio %.2f\n", advance_ten,
                advance_big, kFolderFiles, advance_big / advance_ten);
    const double kind_ten = kind_check_us_per_file(tree, "Ten"), kind_big = kind_check_us_per_file(tree, "Big");
    std::printf("kind check of a handed file: %.1f us in a folder of 10, %.1f us in one of %d, ratio %.2f\n",
                kind_ten, kind_big, kFolderFiles, kind_big / kind_ten);
    return 0;
}
