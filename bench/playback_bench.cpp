// The player playing a 25-second wave file from its queue, on the headless
// display with the GStreamer engine, beside gst-play-1.0 playing the same
// file to the same sink. Prints figures only:
//   - the time from the Play command (the button's release) to the first
//     sample at the sink;
//   - CPU time per second over 20 s of steady playing (from 2 s after the
//     first sample), for the player, for an idle player with the same queue,
//     and for gst-play-1.0 at unity and at the player's middle level.
//
// Both write their audio, clocked, into a pipe that this program drains; the
// first byte on the pipe is the first sample at the sink. CPU time is read
// from /proc/PID/task/*/schedstat. The player runs under the test harness,
// whose own thread (the process's main thread, which moves the virtual clock
// on once a real second so that the progress timer ticks as it would) is left
// out: what is counted is the program thread and the media threads.
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_util.h"
#include "platform/testing/harness.h"
#include "platform/testing/temp_tree.h"
#include "player/state/player_state.h"
#include "tests/mm/media_files.h"

namespace {

using bench::median;
using bench::now_ms;

constexpr int kSeconds = 25;
constexpr double kWarmupMs = 2000, kWindowMs = 20000;
constexpr int kRuns = 3;
const char* const kSink = "fdsink fd=3 sync=true";

// In a process of its own: the player started in `root`/Music, with the
// folder's files queued; Play pressed when `play`. Prints the time just
// before the button's release and just after its command has run, then lets
// the player run until the queue has played or, idle, for the file's length.
int player_child(const std::string& root, bool play) {
    orv::fs::set_drive_setup({root, root + "/mounts.txt", "bench"});
    std::ofstream(root + "/mounts.txt");
    std::filesystem::current_path(root + "/Music");
    orv::fs::reset_current_directories();
    setenv("ORVELLINE_AUDIO_SINK", kSink, 1);
    orv::testing::Harness h;
    h.start_winmain();
    h.click(h.control(IDC_ADDALL));
    HWND button = h.control(IDC_PLAY);
    RECT r = h.placement(button);
    int x = int(r.right - r.left) / 2, y = int(r.bottom - r.top) / 2;
    double pressed = now_ms(), done = pressed;
    if (play) {
        h.mouse_move(button, x, y);
        h.mouse_down(button, x, y);
        pressed = now_ms();
        h.mouse_up(button, x, y);
        done = now_ms();
    }
    std::printf("%.3f %.3f\n", pressed, done);
    std::fflush(stdout);

    const double until = now_ms() + (kSeconds + 5) * 1e3;
    auto playing = [&] { return h.call([] { return player.fPlaying == 1; }); };
    for (double next = now_ms() + 1000; now_ms() < until && (play ? playing() : now_ms() < pressed + kSeconds * 1e3);
         next += 1000) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::max(0.0, next - now_ms())));
        h.advance(1000);
    }
    h.call([] { DestroyWindow(GetParent(player.hwndFiles)); });
    return 0;
}

// CPU time of a process's threads in ms, the main thread left out when asked.
double cpu_ms(pid_t pid, bool without_main) {
    std::string dir = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.' || (without_main && std::atoi(e->d_name) == pid)) continue;
        std::ifstream in(dir + "/" + e->d_name + "/schedstat");
        double run = 0;
        if (in >> run) ns += run;
    }
    closedir(d);
    return ns / 1e6;
}

struct Run {
    double first_sample_ms = 0;         // from the press; or from the start of gst-play-1.0
    double command_ms = 0;              // how long the Play command ran (the player only)
    double cpu_per_s = 0;               // ms of CPU per second of the window
    double whole_per_s = 0;             // the same with the harness's thread (the player only)
    bool ok = false;
};

// Runs `args` with the sink pipe on fd 3. The window starts `kWarmupMs` after
// the first sample, or after the child's report when `idle`.
Run run(std::vector<std::string> args, bool ours, bool idle) {
    int sink[2], out[2];
    if (pipe(sink) != 0 || pipe(out) != 0) return {};
    const double started = now_ms();
    pid_t pid = bench::spawn_with_sink(std::move(args), sink, out);
    close(sink[1]);
    close(out[1]);
    Run r;
    double pressed = 0, done = 0, window_start = 0, cpu_start = 0, whole_start = 0;
    bench::ChildWatch watch;
    watch.wait_ms = 5;
    watch.on_news = [&](const bench::ChildOutput& o) {
        if (!idle && o.first_sample_ms > 0 && window_start == 0) window_start = o.first_sample_ms + kWarmupMs;
        if (ours && pressed == 0 && std::sscanf(o.reported.c_str(), "%lf %lf", &pressed, &done) == 2 && idle)
            window_start = done + kWarmupMs;
    };
    watch.between = [&] {
        if (window_start > 0 && cpu_start == 0 && now_ms() >= window_start) {
            cpu_start = cpu_ms(pid, ours);
            whole_start = cpu_ms(pid, false);
        }
        if (cpu_start > 0 && r.cpu_per_s == 0 && now_ms() >= window_start + kWindowMs) {
            r.cpu_per_s = (cpu_ms(pid, ours) - cpu_start) / (kWindowMs / 1000);
            r.whole_per_s = (cpu_ms(pid, false) - whole_start) / (kWindowMs / 1000);
        }
    };
    const double first = bench::read_child(sink[0], out[0], watch).first_sample_ms;
    int status = 0;
    waitpid(pid, &status, 0);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (idle || first > 0) && r.cpu_per_s > 0;
    r.first_sample_ms = first - (ours ? pressed : started);
    r.command_ms = done - pressed;
    return r;
}

struct Figures {
    std::vector<double> first, command, cpu, whole;
    bool ok = true;
    void add(const Run& r) {
        first.push_back(r.first_sample_ms);
        command.push_back(r.command_ms);
        cpu.push_back(r.cpu_per_s);
        whole.push_back(r.whole_per_s);
        ok = ok && r.ok;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--player") == 0) return player_child(argv[2], std::strcmp(argv[3], "play") == 0);

    orv::testing::TempTree tree;
    tree.dir("Music");
    const std::string file = tree.native("Music/tone.wav");
    bench::write_tone_wave(file, kSeconds);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::vector<std::string> gst_play = {"gst-play-1.0", "-q", "--no-interactive", std::string("--audiosink=") + kSink};

    Figures playing, idle, theirs, theirs_half;
    for (int i = 0; i < kRuns; ++i) {
        playing.add(run({self, "--player", tree.root(), "play"}, true, false));
        idle.add(run({self, "--player", tree.root(), "idle"}, true, true));
        std::vector<std::string> unity = gst_play, half = gst_play;
        unity.push_back(file);
        half.push_back("--volume=0.5");
        half.push_back(file);
        theirs.add(run(unity, false, false));
        theirs_half.add(run(half, false, false));
    }

    std::printf("%d-second 16-bit stereo wave at 44100 Hz into \"%s\"; medians of %d\n", kSeconds, kSink, kRuns);
    std::printf("%-30s %14s %14s %14s %18s\n", "", "Play->1st ms", "command ms", "CPU ms/s", "with harness ms/s");
    auto row = [](const char* name, const Figures& f, bool timed) {
        char first[32] = "-", command[32] = "-";
        if (timed) {
            std::snprintf(first, sizeof first, "%.1f", median(f.first));
            std::snprintf(command, sizeof command, "%.1f", median(f.command));
        }
        std::printf("%-30s %14s %14s %14.2f %18.2f%s\n", name, first, command, median(f.cpu), median(f.whole),
                    f.ok ? "" : "  (failed)");
    };
    row("player, playing (level 8)", playing, true);
    row("player, idle", idle, false);
    row("gst-play-1.0, volume 1", theirs, false);
    row("gst-play-1.0, volume 0.5", theirs_half, false);
    std::printf("launch->1st ms of gst-play-1.0: %.1f\n", median(theirs.first));
    if (median(theirs.cpu) > 0)
        std::printf("CPU ratio player / gst-play-1.0: %.2f (volume 1), %.2f (volume 0.5)\n",
                    median(playing.cpu) / median(theirs.cpu), median(playing.cpu) / median(theirs_half.cpu));
    return 0;
}
