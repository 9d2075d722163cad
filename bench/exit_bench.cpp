// The built program's exit on a private Xvfb: from the request to end (the
// window's close box, or SIGTERM) to the end of the process, while a wave
// file plays and while nothing has played; on a sound server of the bench's
// own (PulseAudio on a null sink), and into a sink that keeps time. Prints
// the median and the largest of the runs of each.
//
// Usage: exit_bench [-n RUNS] [PROGRAM]   (by default the program built here)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_util.h"
#include "bench/xvfb.h"
#include "platform/testing/temp_tree.h"
#include "tests/mm/conformance.h"
#include "tests/mm/sound_server.h"
// Last: Xlib's macros (None, Bool) would clash with the names above.
#include <X11/Xlib.h>

namespace {

using bench::median;
using bench::now_ms;

enum class Request { CloseBox, ExitButton, Terminate };

struct Case {
    const char* name;
    const char* file;  // played from the command line; nullptr: nothing
    Request request;
    bool stalled = false;  // the sound server stopped before the request
};

constexpr Case kCases[] = {
    {"wave playing, close box", "tone.wav", Request::CloseBox},
    {"wave playing, Exit button", "tone.wav", Request::ExitButton},
    {"wave playing, SIGTERM", "tone.wav", Request::Terminate},
    {"MIDI playing, close box", "tune.mid", Request::CloseBox},
    {"video playing, close box", "clip.avi", Request::CloseBox},
    {"nothing played, close box", nullptr, Request::CloseBox},
    {"wave, server stalled, close", "tone.wav", Request::CloseBox, true},
    {"wave, server stalled, Exit", "tone.wav", Request::ExitButton, true},
};

// The files the cases play, ten seconds each, as other programs write them.
void write_media(const orv::testing::TempTree& home) {
    bench::write_tone_wave(home.native("tone.wav"), 10);
    orv::testing::write_file(home.native("tune.abc"), "X:1\nT:tune\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC8 E8 G4 c4|\n");
    orv::testing::run_tool({"abc2midi", home.native("tune.abc"), "-o", home.native("tune.mid")});
    orv::testing::run_tool({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc=duration=10:size=160x120:rate=10", "-f", "lavfi", "-i", "sine=duration=10",
                            "-c:v", "mjpeg", "-c:a", "pcm_s16le", home.native("clip.avi")});
}

// As the window's close box asks: WM_DELETE_WINDOW.
void ask_to_close(const std::string& display, unsigned long window) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    XSendEvent(d, window, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
}

// Milliseconds from the request to the process's end; nullopt when the
// window never showed or the program outlived 10 s.
std::optional<double> run_once(const std::string& program, const std::string& home, const Case& c,
                               orv::testing::SoundServer* server = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(home.c_str()) != 0) _exit(127);
        if (c.file)
            execl(program.c_str(), program.c_str(), c.file, static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto found =
        orv::testing::run_tool({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Orvelline$"});
    std::optional<double> took;
    if (found) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // drawn, and playing
        if (c.stalled) {
            server->stall();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the output's buffer runs full
        }
        const std::string window = found->substr(0, found->find('\n'));
        if (c.request == Request::ExitButton)  // client (322, 190), 56 x 24, below the menu bar
            orv::testing::run_tool({"xdotool", "mousemove", "--window", window, "350", "221", "mousedown", "1"});
        const double asked = now_ms();
        if (c.request == Request::CloseBox)
            ask_to_close(getenv("DISPLAY"), std::stoul(window));
        else if (c.request == Request::ExitButton)
            orv::testing::run_tool({"xdotool", "mouseup", "1"});
        else
            kill(pid, SIGTERM);
        while (now_ms() - asked < 10000) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                took = now_ms() - asked;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (!took) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (c.stalled) server->resume();
    return took;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::string program = ORV_PLAYER_PATH;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "-n" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            program = argv[i];
    }
    bench::Xvfb xvfb;
    if (!xvfb.start()) {
        std::printf("exit_bench: Xvfb did not start\n");
        return 1;
    }
    orv::testing::TempTree home;
    write_media(home);
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("HOME", home.native("").c_str(), 1);
    setenv("ORVELLINE_AUDIO_SINK", "fakesink sync=true", 1);
    run_once(program, home.native(""), kCases[0]);  // the plugin registry and the caches, once
    std::printf("exit of %s, %d runs each: from the request to the end of the process\n", program.c_str(), runs);
    orv::testing::SoundServer server{home};  // the program's home is the server's from here on
    const bool on_server = orv::testing::SoundServer::installed() && server.start();
    for (const char* output : {"fakesink sync=true", "sound server"}) {
        if (output == std::string("sound server")) {
            if (!on_server) {
                std::printf(" on the sound server: PulseAudio did not start\n");
                continue;
            }
            unsetenv("ORVELLINE_AUDIO_SINK");
        }
        std::printf(" into %s\n", output);
        for (const Case& c : kCases) {
            if (c.stalled && getenv("ORVELLINE_AUDIO_SINK")) continue;  // only the sound server stalls
            std::vector<double> ms;
            for (int i = 0; i < runs; ++i)
                if (std::optional<double> took = run_once(program, home.native(""), c, &server)) ms.push_back(*took);
            if (ms.empty()) {
                std::printf("  %-27s no run ended\n", c.name);
                continue;
            }
            std::printf("  %-27s median %6.1f ms, largest %6.1f ms (%zu of %d runs)\n", c.name, median(ms),
                        *std::max_element(ms.begin(), ms.end()), ms.size(), runs);
        }
    }
    return 0;
}
