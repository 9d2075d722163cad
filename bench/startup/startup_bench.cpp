// Start-up of the built player against a bare SDL2 program of the same
// window size, on a private Xvfb: the time from exec to the first damage of
// the program's window, the CPU spent until then, the shared libraries
// mapped, and RSS and PSS once the program is at rest. The bare program runs
// twice: as it is, and with Xlib's Compose table left out as the player
// leaves it out (XCOMPOSEFILE=/dev/null), the fair floor.
//
// Then the first sound: from exec to the first sample at the sink with a
// wave file named on the command line, against gst-play-1.0 playing the same
// file into the same sink (a pipe that this program reads).
//
// Usage: startup_bench [-n RUNS] [PLAYER BARE]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bench_util.h"
#include "bench/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRest = std::chrono::milliseconds(500);  // after the first draw
constexpr int kWindowTimeoutMs = 10000;
const char* const kSoundSink = "fdsink fd=3 sync=true";

struct Sample {
    double start_ms = 0;  // exec to first damage
    double cpu_ms = 0;    // user + system until at rest
    int libraries = 0;    // distinct shared objects mapped
    double rss_mb = 0, pss_mb = 0;
};

struct Program {
    std::string label;
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env;  // set for this program only
    std::vector<Sample> samples;
};

double elapsed_ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// Sums "Key: N kB" lines of a /proc file.
double proc_kb(pid_t pid, const char* file, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    const size_t len = strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, len, key) == 0) return std::atof(line.c_str() + len);
    return 0;
}

int mapped_libraries(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) names.insert(line.substr(slash));
    }
    return int(names.size());
}

// Time on a processor of all the process's threads, from the scheduler's
// nanosecond counts.
double cpu_ms(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream in(task.path() / "schedstat");
        double on_cpu = 0;
        if (in >> on_cpu) ns += on_cpu;
    }
    return ns / 1e6;
}

pid_t spawn(const Program& program, const std::string& display, const std::string& dir) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (const auto& [name, value] : program.env) setenv(name.c_str(), value.c_str(), 1);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
    setenv("ORVELLINE_AUDIO_SINK", "fakesink", 1);
    if (chdir(dir.c_str()) != 0) _exit(127);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : program.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// Waits for the first damage to any top-level window created after `since`.
std::optional<Clock::time_point> first_damage(Display* dpy, int damage_event) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWindowTimeoutMs);
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == CreateNotify) {
                XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(dpy);
            } else if (e.type == damage_event + XDamageNotify) {
                return Clock::now();
            }
        }
        const int left = int(elapsed_ms(Clock::now(), deadline));
        if (left <= 0) return std::nullopt;
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, left);
    }
}

// `dir` is the program's home and working folder, the same for every run, so
// that caches kept in the home (GStreamer's registry, fontconfig's) are
// warm as on a desktop after the first start.
std::optional<Sample> run_once(Display* dpy, int damage_event, const Program& program, const std::string& display,
                               const std::string& dir) {
    XSync(dpy, True);  // forget events of earlier runs
    const auto start = Clock::now();
    const pid_t pid = spawn(program, display, dir);
    std::optional<Sample> sample;
    if (auto drawn = first_damage(dpy, damage_event)) {
        sample = Sample{};
        sample->start_ms = elapsed_ms(start, *drawn);
        std::this_thread::sleep_for(kRest);
        sample->cpu_ms = cpu_ms(pid);
        sample->libraries = mapped_libraries(pid);
        sample->rss_mb = proc_kb(pid, "smaps_rollup", "Rss:") / 1024.0;
        sample->pss_mb = proc_kb(pid, "smaps_rollup", "Pss:") / 1024.0;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XSync(dpy, True);
    return sample;
}

// The locale both programs take their character set from, as setlocale
// would pick it. Xlib's start-up work depends on it: a UTF-8 locale brings
// the largest Compose table.
std::string character_locale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "C";
}

template <typename F>
double median(const std::vector<Sample>& samples, F field) {
    std::vector<double> v;
    for (const Sample& s : samples) v.push_back(field(s));
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void report(const std::vector<Program>& programs) {
    std::printf("| | time | CPU | mapped libraries | RSS / PSS at rest |\n|---|---|---|---|---|\n");
    for (const Program& p : programs)
        std::printf("| %s | %.1f ms | %.1f ms | %.0f | %.1f / %.1f MB |\n", p.label.c_str(),
                    median(p.samples, [](const Sample& s) { return s.start_ms; }),
                    median(p.samples, [](const Sample& s) { return s.cpu_ms; }),
                    median(p.samples, [](const Sample& s) { return double(s.libraries); }),
                    median(p.samples, [](const Sample& s) { return s.rss_mb; }),
                    median(p.samples, [](const Sample& s) { return s.pss_mb; }));
    // Ratios pair by pair, so that a drift of the machine's speed cancels out.
    const std::vector<Sample>& a = programs[0].samples;
    std::printf("\nmedians of pairwise ratios of %s:\n", programs[0].label.c_str());
    for (size_t k = 1; k < programs.size(); ++k) {
        const std::vector<Sample>& b = programs[k].samples;
        std::vector<Sample> ratios;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            ratios.push_back(Sample{a[i].start_ms / b[i].start_ms, 0, 0, 0, a[i].pss_mb / b[i].pss_mb});
        std::printf("- against %s: time %.2f, PSS %.2f (%zu pairs)\n", programs[k].label.c_str(),
                    median(ratios, [](const Sample& s) { return s.start_ms; }),
                    median(ratios, [](const Sample& s) { return s.pss_mb; }), ratios.size());
    }
}

// Exec to the first byte on the sink's pipe; nullopt when none comes.
std::optional<double> first_sample_once(std::vector<std::string> argv) {
    int sink[2], out[2];
    if (pipe(sink) != 0) return std::nullopt;
    if (pipe(out) != 0) {
        close(sink[0]);
        close(sink[1]);
        return std::nullopt;
    }
    const double started = bench::now_ms();
    const pid_t pid = bench::spawn_with_sink(std::move(argv), sink, out, kSoundSink);
    close(sink[1]);
    close(out[1]);
    std::optional<double> first;
    pollfd p{sink[0], POLLIN, 0};
    if (poll(&p, 1, kWindowTimeoutMs) == 1 && (p.revents & POLLIN)) first = bench::now_ms() - started;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(sink[0]);
    close(out[0]);
    return first;
}

// The player and gst-play-1.0 in turn, `runs` times each after one of each
// to warm the caches; the medians and the median of the pairwise ratios.
void report_first_sound(const std::string& player, const std::string& dir, int runs) {
    const std::string file = dir + "/tone.wav";
    bench::write_tone_wave(file, 5);
    const std::vector<std::string> ours{player, file};
    const std::vector<std::string> theirs{"gst-play-1.0", "-q", "--no-interactive",
                                          std::string("--audiosink=") + kSoundSink, file};
    first_sample_once(ours);
    first_sample_once(theirs);
    std::vector<double> a, b, ratios;
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        std::optional<double> x, y;
        if (i % 2) {
            y = first_sample_once(theirs);
            x = first_sample_once(ours);
        } else {
            x = first_sample_once(ours);
            y = first_sample_once(theirs);
        }
        if (!x || !y) {
            ++failed;
            continue;
        }
        a.push_back(*x);
        b.push_back(*y);
        ratios.push_back(*x / *y);
    }
    std::printf("\nexec to the first sample, a 5-second wave file on the command line, into \"%s\"; medians of %zu\n\n",
                kSoundSink, a.size());
    std::printf("| | exec to first sample |\n|---|---|\n| Orvelline FILE | %.1f ms |\n| gst-play-1.0 FILE | %.1f ms |\n",
                bench::median(a), bench::median(b));
    std::printf("\nmedian of pairwise ratios Orvelline / gst-play-1.0: %.2f\n", bench::median(ratios));
    if (failed) std::printf("%d runs brought no sample within %d ms\n", failed, kWindowTimeoutMs);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21;
    int arg = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        arg = 3;
    }
    std::string player = ORV_PLAYER_PATH, bare = ORV_BARE_SDL_PATH;
    if (argc - arg == 2) {
        player = std::filesystem::absolute(argv[arg]);
        bare = std::filesystem::absolute(argv[arg + 1]);
    }
    bench::Xvfb xvfb;
    if (!xvfb.start()) {
        std::fprintf(stderr, "startup_bench: cannot start Xvfb\n");
        return 1;
    }
    Display* dpy = XOpenDisplay(xvfb.display().c_str());
    int damage_event = 0, damage_error = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        std::fprintf(stderr, "startup_bench: no X display with the DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_x_errors);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);

    const std::vector<std::string> bare_argv{bare};  // its window is 393 x 301 by default
    std::vector<Program> programs{
        {"Orvelline", {player}, {}, {}},
        {"bare SDL2 program without the Compose table (the fair floor)", bare_argv, {{"XCOMPOSEFILE", "/dev/null"}}, {}},
        {"bare SDL2 program (393x301, software surface, filled)", bare_argv, {}, {}}};
    char dir_template[] = "/tmp/startup-bench-XXXXXX";
    if (!mkdtemp(dir_template)) return 1;
    const std::string dir = dir_template;
    for (const Program& p : programs) run_once(dpy, damage_event, p, xvfb.display(), dir);  // warm the caches
    int failed = 0;
    const size_t count = programs.size();
    for (int i = 0; i < runs; ++i) {
        // Interleaved, and the one that goes first turns round.
        for (size_t k = 0; k < count; ++k) {
            Program& p = programs[(size_t(i) + k) % count];
            if (auto s = run_once(dpy, damage_event, p, xvfb.display(), dir))
                p.samples.push_back(*s);
            else
                ++failed;
        }
    }
    std::printf("medians of %d interleaved runs each, under Xvfb, locale %s\n\n", runs, character_locale().c_str());
    report(programs);
    if (failed) std::printf("%d runs showed no window within %d ms\n", failed, kWindowTimeoutMs);
    XCloseDisplay(dpy);
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
    report_first_sound(player, dir, runs);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
