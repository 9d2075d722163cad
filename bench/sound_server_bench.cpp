// The first sound on a sound server of the bench's own: PulseAudio on a null
// sink, kept running, whose monitor is recorded the whole time. Prints:
//   - from the Play button's release to the first audible sample, for the
//     built program on a private Xvfb (its first Play, and Play after Stop)
//     and for the player under the test harness, with the default output;
//   - the same for a 640 x 480 MPEG-4 AVI with MP3 sound (made by ffmpeg),
//     less the silent lead-in its MP3 stream starts with, and how long after
//     its sound starts its first picture is on the display (a frame is 40 ms);
//   - the silence between two queued items, and how much of it is more than
//     the wait for the player's once-a-second poll;
//   - the program's first Play on a new account, started with no GStreamer
//     plugin registry;
//   - from exec to the first audible sample for paplay and gst-play-1.0 (the
//     peers), measured in the same run.
//
// The monitor comes in as 16-bit mono at 8 kHz through a pipe. Its samples are
// continuous, so sample n was played at origin + n / rate; the origin is the
// earliest that the arrivals allow (each piece's arrival less its samples'
// duration), which the clicks of paplay, started at known times, check:
// paplay's figure is its own latency and nothing of the bench's.
//
// Usage: sound_server_bench [PROGRAM]   (by default the program built here)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_util.h"
#include "bench/xvfb.h"
#include "platform/testing/harness.h"
#include "platform/testing/temp_tree.h"
#include "player/state/player_state.h"
#include "tests/mm/sound_server.h"
// Last: Xlib's macros (None, Bool, ButtonRelease) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using bench::median;
using bench::now_ms;

constexpr int kRate = 8000;              // of the recording
constexpr int kAudible = 64;             // a sample further from zero is sound
constexpr size_t kSilentRun = kRate / 500;  // 2 ms without sound is a gap
constexpr int kItemSeconds = 2;
constexpr int kRuns = 5;
constexpr int kPictureWaitMs = 3000;

// The null sink's monitor, read on a thread of its own.
class Monitor {
public:
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = orv::testing::start_tool({"parec", "--device=null.monitor", "--raw", "--format=s16le", "--channels=1",
                                          "--rate=" + std::to_string(kRate), "--latency-msec=5"},
                                         fds[1]);
        close(fds[1]);
        fd_ = fds[0];
        if (pid_ <= 0) return false;
        reader_ = std::thread([this] { read_all(); });
        return true;
    }
    ~Monitor() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable()) reader_.join();
        if (fd_ >= 0) close(fd_);
    }

    // When the first audible sample at or after `from_ms` was played; the
    // recording is waited for up to `wait_ms`.
    std::optional<double> first_sound(double from_ms, int wait_ms = 5000) {
        std::optional<double> found;
        orv::testing::eventually([&] { return (found = scan(from_ms, true, 1)).has_value(); }, wait_ms);
        return found;
    }
    // When the first gap of silence at or after `from_ms` began.
    std::optional<double> first_silence(double from_ms, int wait_ms = 10000) {
        std::optional<double> found;
        orv::testing::eventually([&] { return (found = scan(from_ms, false, kSilentRun)).has_value(); }, wait_ms);
        return found;
    }

private:
    void read_all() {
        char buf[4096];
        size_t odd = 0;
        char carry = 0;
        for (;;) {
            ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) return;
            const double arrived = now_ms();
            std::lock_guard<std::mutex> hold(lock_);
            for (ssize_t i = 0; i < n; ++i) {
                if (odd == 0) {
                    carry = buf[i];
                    odd = 1;
                    continue;
                }
                samples_.push_back(int16_t(uint16_t(uint8_t(carry)) | uint16_t(uint8_t(buf[i])) << 8));
                odd = 0;
            }
            origin_ = std::min(origin_, arrived - double(samples_.size()) * 1000 / kRate);
        }
    }

    double time_of(size_t n) const { return origin_ + double(n) * 1000 / kRate; }

    // The first run of `length` samples, all audible or all silent as
    // `audible` asks, that begins at or after `from_ms`.
    std::optional<double> scan(double from_ms, bool audible, size_t length) {
        std::lock_guard<std::mutex> hold(lock_);
        if (samples_.empty()) return std::nullopt;
        size_t start = from_ms <= origin_ ? 0 : size_t((from_ms - origin_) * kRate / 1000);
        size_t run = 0;
        for (size_t n = start; n < samples_.size(); ++n) {
            const bool loud = std::abs(int(samples_[n])) > kAudible;
            run = loud == audible ? run + 1 : 0;
            if (run == length) return time_of(n + 1 - length);
        }
        return std::nullopt;
    }

    pid_t pid_ = 0;
    int fd_ = -1;
    std::thread reader_;
    std::mutex lock_;
    std::vector<int16_t> samples_;
    double origin_ = 1e300;
};

// In a process of its own: the player under the harness in `root`/Music, the
// folder's files queued, Play pressed. Prints "play T" at the button's
// release and "tick T" just before each second of the virtual clock is let
// run, until the queue has played.
int player_child(const std::string& root) {
    orv::fs::set_drive_setup({root, root + "/mounts.txt", "bench"});
    std::ofstream(root + "/mounts.txt");
    std::filesystem::current_path(root + "/Music");
    orv::fs::reset_current_directories();
    orv::testing::Harness h;
    h.start_winmain();
    h.click(h.control(IDC_ADDALL));
    HWND button = h.control(IDC_PLAY);
    RECT r = h.placement(button);
    const int x = int(r.right - r.left) / 2, y = int(r.bottom - r.top) / 2;
    h.mouse_move(button, x, y);
    h.mouse_down(button, x, y);
    const double pressed = now_ms();
    h.mouse_up(button, x, y);
    std::printf("play %.3f\n", pressed);
    std::fflush(stdout);
    auto playing = [&] { return h.call([] { return player.fPlaying == 1; }); };
    const double until = now_ms() + (3 * kItemSeconds + 5) * 1e3;
    for (double next = now_ms() + 1000; now_ms() < until && playing(); next += 1000) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::max(0.0, next - now_ms())));
        std::printf("tick %.3f\n", now_ms());
        std::fflush(stdout);
        h.advance(1000);
    }
    h.call([] { DestroyWindow(GetParent(player.hwndFiles)); });
    return 0;
}

struct QueueRun {
    double play_to_sound = 0;
    double silence = 0;    // between the two items
    double poll_wait = 0;  // from the first item's end to the tick that started the second
    bool ok = false;
};

// The lines "WORD T" of a child's output.
std::vector<double> reported(const std::string& out, const char* word) {
    std::vector<double> times;
    const std::string key = std::string(word) + " ";
    for (size_t at = 0; (at = out.find(key, at)) != std::string::npos; at += key.size())
        if (at == 0 || out[at - 1] == '\n') times.push_back(std::atof(out.c_str() + at + key.size()));
    return times;
}

QueueRun queue_run(Monitor& monitor, const std::string& self, const std::string& root) {
    auto out = orv::testing::run_tool({self, "--player", root});
    QueueRun r;
    if (!out) return r;
    const std::vector<double> play = reported(*out, "play"), ticks = reported(*out, "tick");
    if (play.empty()) return r;
    const auto first = monitor.first_sound(play[0]);
    const auto end = first ? monitor.first_silence(*first) : std::nullopt;
    const auto second = end ? monitor.first_sound(*end) : std::nullopt;
    if (!second) return r;
    double tick = 0;
    for (double t : ticks)
        if (t < *second) tick = t;
    r.play_to_sound = *first - play[0];
    r.silence = *second - *end;
    r.poll_wait = std::max(0.0, tick - *end);
    r.ok = tick > 0;
    return r;
}

// Whether the window named `title` is on the display showing anything but
// black at its centre. Errors (a window gone meanwhile) are ignored.
bool shows_picture(Display* display, const char* title) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        char* name = nullptr;
        if (!XFetchName(display, children[i], &name) || !name) continue;
        const bool named = std::strcmp(name, title) == 0;
        XFree(name);
        XWindowAttributes a;
        if (!named || !XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
        XImage* image = XGetImage(display, children[i], a.width / 4, a.height / 2, unsigned(a.width / 2), 1, AllPlanes,
                                  ZPixmap);
        if (!image) continue;
        for (int x = 0; x < image->width && !shown; ++x) shown = (XGetPixel(image, x, 0) & 0xFFFFFF) != 0;
        XDestroyImage(image);
    }
    if (children) XFree(children);
    return shown;
}

// The bench's own connection to its display, which releases the mouse button
// at a known time (xdotool takes about 6 ms to start before its release
// reaches the server, which is no part of the program's answer), and watches
// for a video's picture.
class PointerButton {
public:
    PointerButton() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }); }
    ~PointerButton() {
        if (display_) XCloseDisplay(display_);
    }
    PointerButton(const PointerButton&) = delete;
    PointerButton& operator=(const PointerButton&) = delete;

    // Releases button 1; returns the time its request went to the server.
    std::optional<double> release() {
        if (!display_) return std::nullopt;
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        const double sent = now_ms();
        XFlush(display_);
        return sent;
    }

    // When the window named `title` first showed a picture, looked for
    // every millisecond.
    std::optional<double> picture_of(const char* title) {
        for (const double until = now_ms() + kPictureWaitMs; display_ && now_ms() < until;) {
            if (shows_picture(display_, title)) return now_ms();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

private:
    Display* display_;
};

// What a Play brought: its first sound after the button's release, and for
// a video its first picture after that sound.
struct Heard {
    double sound = 0;
    std::optional<double> picture;
};

struct ProgramRun {
    Heard first, again;
};

// The built program on the bench's display, started in `music` with nothing
// queued, on wave files, or on video when `video_title` names the window of
// the folder's one video: Add All, then Play, then Stop and Play again. Add
// All is clicked `settle_ms` after the window shows.
std::optional<ProgramRun> program_plays(Monitor& monitor, const std::string& program, const std::string& music,
                                        int settle_ms = 500, const char* video_title = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(music.c_str()) != 0) _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    auto xdotool = [](std::vector<std::string> args) {
        args.insert(args.begin(), {"timeout", "10", "xdotool"});
        return orv::testing::run_tool(args);
    };
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    std::optional<ProgramRun> result;
    const auto found = xdotool({"search", "--sync", "--onlyvisible", "--name", "^Orvelline$"});
    const std::string wid = found ? found->substr(0, found->find('\n')) : "";
    PointerButton button;
    auto play = [&]() -> std::optional<Heard> {
        xdotool({"mousemove", "--window", wid, "42", "221", "mousedown", "1"});
        pause(100);
        const std::optional<double> released = button.release();
        if (!released) return std::nullopt;
        const std::optional<double> picture = video_title ? button.picture_of(video_title) : std::nullopt;
        const auto heard = monitor.first_sound(*released);
        if (!heard || (video_title && !picture)) return std::nullopt;
        Heard h{*heard - *released, std::nullopt};
        if (picture) h.picture = *picture - *heard;
        return h;
    };
    if (!wid.empty()) {
        pause(settle_ms);  // drawn, and taking clicks
        if (video_title) {
            xdotool({"key", "alt+f", "Down", "Up", "Return"});  // "Video (.avi)", the first item
            pause(300);
        }
        xdotool({"mousemove", "--window", wid, "196", "111", "click", "1"});  // Add All
        pause(500);
        const auto first = play();
        pause(500);
        xdotool({"mousemove", "--window", wid, "280", "221", "click", "1"});  // Stop
        pause(500);
        const auto again = play();
        if (first && again) result = ProgramRun{*first, *again};
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return result;
}

// How far into `path`'s sound, as GStreamer decodes it, the first audible
// sample lies: an MP3 stream starts with the coder's silent lead-in, which is
// the file's and no part of the program's answer.
std::optional<double> lead_in_ms(const std::string& path) {
    const auto raw = orv::testing::run_tool({"gst-launch-1.0", "-q", "filesrc", "location=" + path, "!", "decodebin", "!",
                                             "audioconvert", "!", "audioresample", "!",
                                             "audio/x-raw,format=S16LE,channels=1,rate=" + std::to_string(kRate), "!",
                                             "fdsink", "fd=1"});
    if (!raw) return std::nullopt;
    for (size_t n = 0; n + 1 < raw->size(); n += 2) {
        const int16_t v = int16_t(uint16_t(uint8_t((*raw)[n])) | uint16_t(uint8_t((*raw)[n + 1])) << 8);
        if (std::abs(int(v)) > kAudible) return double(n / 2) * 1000 / kRate;
    }
    return std::nullopt;
}

// A 640 x 480 MPEG-4 video with MP3 sound of `seconds`, as ffmpeg writes it.
bool write_mpeg4_avi(const std::string& path, int seconds) {
    const std::string length = std::to_string(seconds);
    return orv::testing::run_tool({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                                   "testsrc=size=640x480:rate=25:duration=" + length, "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=44100:duration=" + length, "-c:v", "mpeg4", "-q:v",
                                   "5", "-c:a", "libmp3lame", "-b:a", "128k", path})
        .has_value();
}

// From exec of `argv` to its first audible sample; waits for it to end.
std::optional<double> exec_to_sound(Monitor& monitor, const std::vector<std::string>& argv) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // silence before
    const double started = now_ms();
    const pid_t pid = orv::testing::start_tool(argv);
    if (pid <= 0) return std::nullopt;
    auto heard = monitor.first_sound(started);
    waitpid(pid, nullptr, 0);
    if (!heard) return std::nullopt;
    return *heard - started;
}

std::string row(const char* name, const std::vector<double>& v, double peer) {
    char line[200];
    if (peer > 0)
        std::snprintf(line, sizeof line, "| %s | %.1f ms | %.2f |\n", name, median(v), median(v) / peer);
    else
        std::snprintf(line, sizeof line, "| %s | %.1f ms | |\n", name, median(v));
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--player") == 0) return player_child(argv[2]);
    // Another build of the program may be named to be clicked instead.
    const std::string program = argc == 2 ? std::filesystem::absolute(argv[1]).string() : ORV_PLAYER_PATH;
    using orv::testing::SoundServer;
    if (!SoundServer::installed() || !orv::testing::have_tool("paplay") || !orv::testing::have_tool("gst-play-1.0")) {
        std::printf("sound_server_bench: needs pulseaudio, pactl, parec, paplay and gst-play-1.0; skipped\n");
        return 0;
    }
    orv::testing::TempTree tree;
    SoundServer server(tree);
    unsetenv("ORVELLINE_AUDIO_SINK");  // the default output, which finds the server
    Monitor monitor;
    if (!server.start() || !monitor.start()) {
        std::fprintf(stderr, "sound_server_bench: cannot start the sound server and its recorder\n");
        return 1;
    }
    tree.dir("Music");
    for (const char* name : {"Music/a.wav", "Music/b.wav"}) bench::write_tone_wave(tree.native(name), kItemSeconds);
    const std::string click = tree.native("click.wav");
    bench::write_tone_wave(click, 1);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    tree.dir("Video");
    const bool wrote_video =
        orv::testing::have_tool("ffmpeg") && write_mpeg4_avi(tree.native("Video/a.avi"), kItemSeconds);
    const std::optional<double> found_lead_in = wrote_video ? lead_in_ms(tree.native("Video/a.avi")) : std::nullopt;
    const bool have_video = found_lead_in.has_value();
    const double lead_in = found_lead_in.value_or(0);
    if (!have_video) std::printf("sound_server_bench: no ffmpeg to write the AVI with; the video rows are skipped\n");

    bench::Xvfb xvfb;
    if (!xvfb.start("1920x1080x24")) {  // room for the video's window beside the player's
        std::fprintf(stderr, "sound_server_bench: cannot start Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    std::vector<double> play, silence, beyond_poll, paplay, gst_play, program_first, program_again;
    std::vector<double> video_first, video_again, picture_first, picture_again;
    int failed = 0;
    // The account is new: no plugin registry yet. A user takes a few seconds
    // to find the files.
    setenv("XDG_CACHE_HOME", tree.native("new-cache").c_str(), 1);
    unsetenv("GST_REGISTRY");
    unsetenv("GST_REGISTRY_1_0");
    const auto first_ever = program_plays(monitor, program, tree.native("Music"), 3000);
    queue_run(monitor, self, tree.root());  // warms the caches
    for (int i = 0; i < kRuns; ++i) {
        const QueueRun q = queue_run(monitor, self, tree.root());
        if (q.ok) {
            play.push_back(q.play_to_sound);
            silence.push_back(q.silence);
            beyond_poll.push_back(q.silence - q.poll_wait);
        } else {
            ++failed;
        }
        if (auto t = program_plays(monitor, program, tree.native("Music"))) {
            program_first.push_back(t->first.sound);
            program_again.push_back(t->again.sound);
        } else {
            ++failed;
        }
        if (!have_video) {
        } else if (auto t = program_plays(monitor, program, tree.native("Video"), 500, "a.avi")) {
            video_first.push_back(t->first.sound - lead_in);
            video_again.push_back(t->again.sound - lead_in);
            picture_first.push_back(*t->first.picture + lead_in);
            picture_again.push_back(*t->again.picture + lead_in);
        } else {
            ++failed;
        }
        if (auto t = exec_to_sound(monitor, {"paplay", click})) paplay.push_back(*t); else ++failed;
        if (auto t = exec_to_sound(monitor, {"gst-play-1.0", "-q", "--no-interactive", click}))
            gst_play.push_back(*t);
        else
            ++failed;
    }
    std::printf("PulseAudio null sink, its monitor recorded at %d Hz; medians of %zu runs\n\n", kRate, play.size());
    std::printf("| | time | ratio to paplay |\n|---|---|---|\n");
    const double floor = median(paplay);
    std::printf("%s", row("the program: its first Play to the first audible sample", program_first, floor).c_str());
    std::printf("%s", row("the program: Play after Stop", program_again, floor).c_str());
    if (have_video) {
        std::printf("%s", row("the program, AVI: its first Play to the first audible sample", video_first, floor).c_str());
        std::printf("%s", row("the program, AVI: Play after Stop", video_again, floor).c_str());
        std::printf("%s", row("the program, AVI: its sound's lead-in, taken off the two above", {lead_in}, 0).c_str());
        std::printf("%s", row("the program, AVI: first picture after the sound starts, first Play", picture_first, 0).c_str());
        std::printf("%s", row("the program, AVI: first picture after the sound starts, after Stop", picture_again, 0).c_str());
        std::printf("| the program, AVI against wave: first Play, Play after Stop | %.2f, %.2f | |\n",
                    median(video_first) / median(program_first), median(video_again) / median(program_again));
    }
    std::printf("%s", row("under the harness: Play to the first audible sample", play, floor).c_str());
    if (first_ever)
        std::printf("%s", row("the program: first Play on a new account, 3 s after start", {first_ever->first.sound}, floor).c_str());
    std::printf("%s", row("silence between two queued items", silence, 0).c_str());
    std::printf("%s", row("of which beyond the wait for the poll", beyond_poll, 0).c_str());
    std::printf("%s", row("paplay, exec to sound", paplay, floor).c_str());
    std::printf("%s", row("gst-play-1.0, exec to sound", gst_play, floor).c_str());
    if (failed) std::printf("%d runs brought no sound\n", failed);
    return 0;
}
