// Start-up of the built player against a bare SDL2 program of the same
// window size, on a private Xvfb: the time from exec to the first damage of
// the program's window, the CPU of all its threads until it is at rest, the
// shared libraries mapped, and RSS and PSS once the program is at rest. The
// window's pixels at the first damage are held against those at rest: a
// first damage that is not yet the painted frame is counted and reported. The bare program runs
// twice: as it is, and with Xlib's Compose table left out as the player
// leaves it out (XCOMPOSEFILE=/dev/null), the fair floor.
//
// Then the first sound: from exec to the first sample at the sink with a
// wave file named on the command line, against gst-play-1.0 playing the same
// file into the same sink (a pipe that this program reads).
//
// Usage: startup_bench [-n RUNS] [PLAYER BARE]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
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
    double cpu_ms = 0;    // user + system of every thread until at rest
    bool painted = true;  // the first damage showed the frame seen at rest
    int libraries = 0;    // distinct shared objects mapped
    double rss_mb = 0, pss_mb = 0;
};

struct Program {
    std::string label;
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env;  // set for this program only
    std::vector<Sample> samples;
    int unpainted = 0;  // runs whose first damage was not the painted frame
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

// The window's pixels, empty when it cannot be read.
std::vector<char> pixels(Display* dpy, Window window) {
    XWindowAttributes at{};
    if (!XGetWindowAttributes(dpy, window, &at) || at.map_state != IsViewable) return {};
    XImage* image = XGetImage(dpy, window, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<char> out(image->data, image->data + size_t(image->bytes_per_line) * size_t(image->height));
    XDestroyImage(image);
    return out;
}

double cpu_ms(const rusage& usage) {
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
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

struct Damage {
    Clock::time_point when;
    Window window = 0;
};

// Waits for the first damage to any top-level window created after `since`.
std::optional<Damage> first_damage(Display* dpy, int damage_event) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWindowTimeoutMs);
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == CreateNotify) {
                XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(dpy);
            } else if (e.type == damage_event + XDamageNotify) {
                const auto now = Clock::now();
                return Damage{now, reinterpret_cast<XDamageNotifyEvent&>(e).drawable};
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
        sample->start_ms = elapsed_ms(start, drawn->when);
        const std::vector<char> first = pixels(dpy, drawn->window);
        std::this_thread::sleep_for(kRest);
        sample->painted = !first.empty() && first == pixels(dpy, drawn->window);
        sample->libraries = mapped_libraries(pid);
        sample->rss_mb = proc_kb(pid, "smaps_rollup", "Rss:") / 1024.0;
        sample->pss_mb = proc_kb(pid, "smaps_rollup", "Pss:") / 1024.0;
    }
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    if (sample) sample->cpu_ms = cpu_ms(usage);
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

// The q-quantile (0..1) of a field, interpolated between the sorted samples.
template <typename F>
double quantile(const std::vector<Sample>& samples, double q, F field) {
    std::vector<double> v;
    for (const Sample& s : samples) v.push_back(field(s));
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    const double at = q * double(v.size() - 1);
    const size_t low = size_t(at);
    const size_t high = std::min(low + 1, v.size() - 1);
    return v[low] + (v[high] - v[low]) * (at - double(low));
}

template <typename F>
double median(const std::vector<Sample>& samples, F field) {
    return quantile(samples, 0.5, field);
}

// "median (first quartile - third quartile)", the spread of the runs.
template <typename F>
std::string spread(const std::vector<Sample>& samples, F field, const char* unit) {
    char text[96];
    std::snprintf(text, sizeof text, "%.2f%s (%.2f-%.2f)", median(samples, field), unit,
                  quantile(samples, 0.25, field), quantile(samples, 0.75, field));
    return text;
}

double start_of(const Sample& s) { return s.start_ms; }
double cpu_of(const Sample& s) { return s.cpu_ms; }
double pss_of(const Sample& s) { return s.pss_mb; }

void report(const std::vector<Program>& programs) {
    std::printf("medians, with the first and third quartiles in brackets\n\n");
    std::printf("| | time | CPU | mapped libraries | RSS / PSS at rest |\n|---|---|---|---|---|\n");
    for (const Program& p : programs)
        std::printf("| %s | %s | %s | %.0f | %.1f / %.1f MB |\n", p.label.c_str(),
                    spread(p.samples, start_of, " ms").c_str(), spread(p.samples, cpu_of, " ms").c_str(),
                    median(p.samples, [](const Sample& s) { return double(s.libraries); }),
                    median(p.samples, [](const Sample& s) { return s.rss_mb; }), median(p.samples, pss_of));
    for (const Program& p : programs)
        if (p.unpainted)
            std::printf("%s: in %d runs the first damage was not yet the painted frame\n", p.label.c_str(),
                        p.unpainted);
    // Ratios pair by pair, so that a drift of the machine's speed cancels out.
    const std::vector<Sample>& a = programs[0].samples;
    std::printf("\nmedians of pairwise ratios of %s:\n", programs[0].label.c_str());
    for (size_t k = 1; k < programs.size(); ++k) {
        const std::vector<Sample>& b = programs[k].samples;
        std::vector<Sample> ratios;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            Sample r;
            r.start_ms = a[i].start_ms / b[i].start_ms;
            r.cpu_ms = a[i].cpu_ms / b[i].cpu_ms;
            r.pss_mb = a[i].pss_mb / b[i].pss_mb;
            ratios.push_back(r);
        }
        std::printf("- against %s: time %s, CPU %s, PSS %.2f (%zu pairs)\n", programs[k].label.c_str(),
                    spread(ratios, start_of, "").c_str(), spread(ratios, cpu_of, "").c_str(),
                    median(ratios, pss_of), ratios.size());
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
        {"Orvelline", {player}, {}, {}, 0},
        {"bare SDL2 program without the Compose table (the fair floor)", bare_argv, {{"XCOMPOSEFILE", "/dev/null"}}, {}, 0},
        {"bare SDL2 program (393x301, software surface, filled)", bare_argv, {}, {}, 0}};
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
            if (auto s = run_once(dpy, damage_event, p, xvfb.display(), dir)) {
                p.samples.push_back(*s);
                p.unpainted += s->painted ? 0 : 1;
            } else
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
