// How long a command on a wave device takes when the sound server under it
// has stalled: PulseAudio of the bench's own on a null sink, stopped with
// SIGSTOP half a second into the item (as a hung server or a stuck Bluetooth
// sink looks). A call that the server still holds after kHeldMs is let go by
// continuing the server, and counts as held. Prints figures only.
#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_util.h"
#include "platform/testing/temp_tree.h"
#include "tests/mm/sound_server.h"

namespace {

using bench::now_ms;
using namespace orv::testing;

constexpr int kRuns = 5;
constexpr int kHeldMs = 5000;

struct Command {
    const char* name;
    std::function<void(MCIDEVICEID)> before;  // what is done before the server stalls
    std::function<MCIERROR(MCIDEVICEID)> run;
};

struct Figures {
    std::vector<double> ms;
    int held = 0;
    MCIERROR last = 0;
};

// One run: the command's time, or nullopt when the device did not play.
std::optional<double> run_once(SoundServer& server, const TempTree& dir, const Command& c, MCIERROR& result,
                               bool& held) {
    if (!server.start()) return std::nullopt;
    MCIDEVICEID id = 0;
    if (open_device("waveaudio", dir.windows("a.wav"), id)) return std::nullopt;
    set_milliseconds(id);
    play(id);
    if (!eventually([&] { return status(id, MCI_STATUS_POSITION) >= 500; }, 10000)) return std::nullopt;
    if (c.before) c.before(id);
    server.stall();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the output's buffer runs full
    std::atomic<bool> returned{false};
    std::thread guard([&] {
        const double start = now_ms();
        while (!returned && now_ms() - start < kHeldMs) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!returned) server.resume();
    });
    const double start = now_ms();
    result = c.run(id);
    const double took = now_ms() - start;
    returned = true;
    guard.join();
    held = took >= kHeldMs;
    server.resume();
    command(id, MCI_CLOSE);
    server.kill();
    return took;
}

}  // namespace

int main(int argc, char** argv) {
    gst_init(&argc, &argv);
    if (!SoundServer::installed()) {
        std::printf("stalled_server_bench: needs pulseaudio, pactl and parec; skipped\n");
        return 0;
    }
    TempTree dir;
    SoundServer server(dir);
    bench::write_tone_wave(dir.native("a.wav"), 10);
    use_audio_sink("pulsesink");

    auto to_6000 = [](MCIDEVICEID id) { return seek(id, 6000); };
    const Command commands[] = {
        {"pause", {}, [](MCIDEVICEID id) { return command(id, MCI_PAUSE); }},
        {"seek while playing", {}, to_6000},
        {"play from a point while playing", {}, [](MCIDEVICEID id) { return play_from(id, 6000); }},
        {"seek while paused", [](MCIDEVICEID id) { command(id, MCI_PAUSE); }, to_6000},
        {"seek back from the end", [](MCIDEVICEID id) { seek(id, 10000); }, to_6000},
        {"play after a pause", [](MCIDEVICEID id) { command(id, MCI_PAUSE); }, [](MCIDEVICEID id) { return play(id); }},
    };
    std::printf("a command on a stalled sound server, ms; medians of %d runs; held: still waiting after %d ms\n",
                kRuns, kHeldMs);
    std::printf("%-34s %8s %8s %6s  %s\n", "command", "median", "max", "held", "result");
    for (const Command& c : commands) {
        Figures f;
        for (int i = 0; i < kRuns; ++i) {
            bool held = false;
            if (std::optional<double> ms = run_once(server, dir, c, f.last, held)) {
                f.ms.push_back(*ms);
                f.held += held;
            }
        }
        const double worst = f.ms.empty() ? 0 : *std::max_element(f.ms.begin(), f.ms.end());
        std::printf("%-34s %8.1f %8.1f %6d  %s\n", c.name, bench::median(f.ms), worst, f.held,
                    f.last ? error_text(f.last).c_str() : "0");
        std::fflush(stdout);
    }
    return 0;
}
