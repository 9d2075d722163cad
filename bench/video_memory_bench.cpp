// A 1080p H.264 AVI with MP3 sound (made by ffmpeg) played through the media
// layer, its picture in the device's window, beside mpv on the same file and
// display: the proportional set size (PSS) of each while it plays, its median
// and its peak, and ours against mpv's. Both play their sound to nothing
// (our fakesink, mpv's null output) and their picture to a private Xvfb.
// Prints figures only; skipped when mpv or ffmpeg is missing.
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
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_util.h"
#include "bench/xvfb.h"
#include "platform/fs/path_mapping.h"
#include "platform/platform.h"
#include "platform/testing/temp_tree.h"
#include "tests/mm/conformance.h"

namespace {

using bench::median;

constexpr int kSeconds = 12;
constexpr int kRuns = 3;
constexpr int kSampleMs = 100;

bool write_1080p_avi(const std::string& path) {
    const std::string length = std::to_string(kSeconds);
    return orv::testing::run_tool({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                                   "testsrc2=size=1920x1080:rate=25:duration=" + length, "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=48000:duration=" + length, "-c:v", "libx264",
                                   "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "libmp3lame", "-b:a", "128k",
                                   path})
        .has_value();
}

// Our child: opens the file as the player does and plays it to its end.
int play_child(const char* element) {
    MCI_OPEN_PARMSA o{};
    o.lpstrDeviceType = "avivideo";
    o.lpstrElementName = element;
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, DWORD_PTR(&o))) return 1;
    MCI_PLAY_PARMS p{};
    if (mciSendCommandA(o.wDeviceID, MCI_PLAY, 0, DWORD_PTR(&p))) return 1;
    bench::wait_until_stopped(o.wDeviceID, true);
    mciSendCommandA(o.wDeviceID, MCI_CLOSE, 0, 0);
    return 0;
}

// PSS of process `pid` now, in KB; nothing once it is gone.
std::optional<long> pss_kb(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line))
        if (line.rfind("Pss:", 0) == 0) return std::atol(line.c_str() + 4);
    return std::nullopt;
}

struct Memory {
    double median_mb = 0, peak_mb = 0;
    bool ok = false;
};

// Runs `args` with `env` set, its PSS read every kSampleMs until it ends.
Memory measure(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    std::vector<double> samples;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (auto kb = pss_kb(pid)) samples.push_back(double(*kb) / 1024);
        std::this_thread::sleep_for(std::chrono::milliseconds(kSampleMs));
    }
    Memory m;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !samples.empty();
    m.median_mb = median(samples);
    m.peak_mb = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return play_child(argv[2]);
    if (!orv::testing::have_tool("mpv") || !orv::testing::have_tool("ffmpeg")) {
        std::printf("video_memory_bench: needs mpv and ffmpeg (Debian packages); skipped\n");
        return 0;
    }
    orv::testing::TempTree tree;
    const std::string file = tree.native("clip.avi");
    if (!write_1080p_avi(file)) {
        std::fprintf(stderr, "video_memory_bench: ffmpeg could not write the AVI\n");
        return 1;
    }
    bench::Xvfb xvfb;
    if (!xvfb.start("2560x1600x24")) {  // the 1080p window whole
        std::fprintf(stderr, "video_memory_bench: cannot start Xvfb\n");
        return 1;
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string element = orv::fs::to_windows(file).value_or(file);
    const std::vector<std::pair<std::string, std::string>> env = {{"DISPLAY", xvfb.display()},
                                                                  {"ORVELLINE_AUDIO_SINK", "fakesink sync=true"}};
    std::vector<double> ours, ours_peak, theirs, theirs_peak;
    int failed = 0;
    for (int i = 0; i < kRuns; ++i) {
        const Memory m = measure({self, "--child", element}, env);
        const Memory p = measure({"mpv", "--no-config", "--really-quiet", "--ao=null", "--vo=x11", file}, env);
        if (m.ok && p.ok) {
            ours.push_back(m.median_mb), ours_peak.push_back(m.peak_mb);
            theirs.push_back(p.median_mb), theirs_peak.push_back(p.peak_mb);
        } else {
            ++failed;
        }
    }
    std::printf("1080p H.264 AVI with MP3, %d s, on Xvfb; PSS while playing, medians of %zu runs\n\n", kSeconds,
                ours.size());
    std::printf("| player | PSS MB | peak MB |\n|---|---|---|\n");
    std::printf("| the media layer | %.1f | %.1f |\n", median(ours), median(ours_peak));
    std::printf("| mpv | %.1f | %.1f |\n", median(theirs), median(theirs_peak));
    if (!ours.empty())
        std::printf("| ratio | %.2f | %.2f |\n", median(ours) / median(theirs), median(ours_peak) / median(theirs_peak));
    if (failed) std::printf("%d runs failed\n", failed);
    return 0;
}
