// Media layer beside gst-play-1.0 on the same files: time from the play
// command to the first sample at the sink, and CPU time and peak memory
// while playing a 60-second wave, MIDI and AVI file. Prints figures only.
//
// Both players write their audio, clocked, into a pipe that this program
// drains; the first byte on the pipe is the first sample at the sink.
// "base" is what our child holds before its first media command: the
// platform's desktop libraries (SDL2 and what it loads), not the media layer.
#include <fcntl.h>
#include <gst/gst.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "platform/fs/path_mapping.h"
#include "platform/platform.h"
#include "tests/mm/media_files.h"

namespace {

using bench::now_ms;

constexpr int kSeconds = 60;
const char* const kSink = "fdsink fd=3 sync=true";
const char* const kVideoSink = "videoconvert ! video/x-raw,format=BGRx ! fakesink sync=true";

// Eighth notes at 120 bpm for a minute.
void write_midi(const std::string& path) {
    std::string t;
    auto event = [&](unsigned delta, std::initializer_list<int> bytes) {
        std::string rev;
        rev += char(delta & 0x7F);
        while (delta >>= 7) rev += char(0x80 | (delta & 0x7F));
        std::reverse(rev.begin(), rev.end());
        t += rev;
        for (int b : bytes) t += char(b);
    };
    event(0, {0xC0, 0});
    for (int n = 0; n < kSeconds * 4; ++n) {
        int pitch = 48 + (n * 5) % 24;
        event(0, {0x90, pitch, 90});
        event(240, {0x80, pitch, 0});
    }
    event(0, {0xFF, 0x2F, 0});
    auto be32 = [](unsigned v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    std::ofstream(path, std::ios::binary) << "MThd" << be32(6) << std::string("\0\0\0\1\1\xE0", 6) << "MTrk"
                                          << be32(unsigned(t.size())) << t;
}

bool write_avi(const std::string& path) {
    std::string desc = "videotestsrc pattern=ball num-buffers=" + std::to_string(kSeconds * 25) +
                       " ! video/x-raw,width=320,height=240,framerate=25/1 ! jpegenc ! avimux name=m ! filesink location=" +
                       path + " audiotestsrc num-buffers=" + std::to_string(kSeconds * 10) +
                       " samplesperbuffer=4410 ! audio/x-raw,rate=44100,channels=2,format=S16LE ! m.";
    return orv::testing::run_to_end(desc, GST_CLOCK_TIME_NONE);
}

// The child that plays through the media layer: open, play, poll once a
// second as the player does; for a video, its window's messages are handled between.
// Resident memory of this process now, in KB.
long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int play_child(const char* type, const char* element) {
    const long base_kb = resident_kb();  // the program's libraries, before any media command
    MCI_OPEN_PARMSA o{};
    o.lpstrDeviceType = type;
    o.lpstrElementName = element;
    double opened_at = now_ms();
    if (MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, DWORD_PTR(&o))) {
        char text[128];
        mciGetErrorStringA(e, text, sizeof text);
        std::fprintf(stderr, "open failed: %s\n", text);
        return 1;
    }
    MCI_PLAY_PARMS p{};
    double play_at = now_ms();
    mciSendCommandA(o.wDeviceID, MCI_PLAY, 0, DWORD_PTR(&p));
    std::printf("%.3f %.3f %ld\n", opened_at, play_at, base_kb);
    std::fflush(stdout);

    bench::wait_until_stopped(o.wDeviceID, std::strcmp(type, "avivideo") == 0);
    mciSendCommandA(o.wDeviceID, MCI_CLOSE, 0, 0);
    return 0;
}

struct Run {
    double start_ms = 0;           // when the process was started
    double first_sample_ms = 0;    // first byte on the sink's pipe
    double open_ms = 0, play_ms = 0;  // reported by our child
    double cpu_s = 0;
    long peak_kb = 0;
    long base_kb = 0;  // our child only: resident before the first media command
    bool ok = false;
};

Run run(std::vector<std::string> args, bool ours) {
    int sink[2], out[2];
    if (pipe(sink) != 0 || pipe(out) != 0) return {};
    Run r;
    r.start_ms = now_ms();
    pid_t pid = bench::spawn_with_sink(std::move(args), sink, out, ours ? kSink : nullptr);
    close(sink[1]);
    close(out[1]);
    const bench::ChildOutput o = bench::read_child(sink[0], out[0]);
    r.first_sample_ms = o.first_sample_ms;
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    r.cpu_s = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    r.peak_kb = use.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && o.first_sample_ms > 0;
    if (ours) std::sscanf(o.reported.c_str(), "%lf %lf %ld", &r.open_ms, &r.play_ms, &r.base_kb);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return play_child(argv[2], argv[3]);

    gst_init(&argc, &argv);
    std::string dir = (std::filesystem::temp_directory_path() / "orv-bench").string();
    std::filesystem::create_directories(dir);
    struct Item {
        const char* kind;
        const char* type;
        std::string file;
    } items[] = {{"wave", "waveaudio", dir + "/a.wav"}, {"midi", "sequencer", dir + "/a.mid"}, {"avi", "avivideo", dir + "/a.avi"}};
    bench::write_tone_wave(items[0].file, kSeconds);
    write_midi(items[1].file);
    if (!write_avi(items[2].file)) std::fprintf(stderr, "could not write the AVI\n");

    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::printf("%-5s %-13s %12s %12s %9s %10s %10s\n", "file", "player", "latency ms", "launch->1st", "CPU s", "peak MB",
                "base MB");
    for (const Item& it : items) {
        if (argc > 1 && std::strcmp(argv[1], it.kind) != 0) continue;  // one kind only
        std::string element = orv::fs::to_windows(it.file).value_or(it.file);
        Run mine = run({self, "--child", it.type, element}, true);
        std::vector<std::string> gp = {"gst-play-1.0", "-q", "--no-interactive", std::string("--audiosink=") + kSink};
        if (std::string(it.kind) == "avi") gp.push_back(std::string("--videosink=") + kVideoSink);
        gp.push_back(it.file);
        Run theirs = run(gp, false);
        std::printf("%-5s %-13s %12.1f %12.1f %9.2f %10.1f %10.1f%s\n", it.kind, "media layer",
                    mine.first_sample_ms - mine.play_ms, mine.first_sample_ms - mine.start_ms, mine.cpu_s,
                    mine.peak_kb / 1024.0, mine.base_kb / 1024.0, mine.ok ? "" : "  (failed)");
        std::printf("%-5s %-13s %12s %12.1f %9.2f %10.1f %10s%s\n", it.kind, "gst-play-1.0", "-",
                    theirs.first_sample_ms - theirs.start_ms, theirs.cpu_s, theirs.peak_kb / 1024.0, "-",
                    theirs.ok ? "" : "  (failed)");
        if (mine.ok && theirs.ok)
            std::printf("%-5s ratio         %12s %12s %9.2f %10.2f\n", it.kind, "", "", mine.cpu_s / theirs.cpu_s,
                        double(mine.peak_kb) / double(theirs.peak_kb));
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
