// How long an MCI_OPEN holds the calling thread (the window's) on hostile
// files: every file of the fuzz corpora and regressions of the three device
// types, opened as that type, and a MIDI file of 65,535 empty tracks. Prints
// the worst opens, how many took more than a second, and the spread.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"

namespace {

using namespace orv::testing;
namespace fsys = std::filesystem;

struct Open {
    std::string name;
    const char* type;
    double ms;
    MCIERROR error;
};

// The device type of a corpus folder by its name; none for the others.
const char* type_of_folder(const std::string& folder) {
    if (folder.find("wave") != std::string::npos) return "waveaudio";
    if (folder.find("midi") != std::string::npos) return "sequencer";
    if (folder.find("avi") != std::string::npos) return "avivideo";
    return nullptr;
}

Open timed_open(const char* type, const std::string& element, std::string name) {
    MCIDEVICEID id = 0;
    const double start = bench::now_ms();
    MCIERROR e = open_device(type, element, id);
    const double ms = bench::now_ms() - start;
    if (!e) command(id, MCI_CLOSE);
    return Open{std::move(name), type, ms, e};
}

std::string empty_tracks_midi(unsigned tracks) {
    std::string s = "MThd" + std::string("\0\0\0\6\0\1", 6);
    s += char(tracks >> 8), s += char(tracks & 0xFF), s += "\x01\xE0";
    for (unsigned i = 0; i < tracks; ++i) s += "MTrk" + std::string("\0\0\0\4\0\xFF\x2F\0", 8);
    return s;
}

void report(std::vector<Open> opens) {
    std::sort(opens.begin(), opens.end(), [](const Open& a, const Open& b) { return a.ms > b.ms; });
    std::vector<double> all;
    for (const Open& o : opens) all.push_back(o.ms);
    const long over = std::count_if(all.begin(), all.end(), [](double ms) { return ms > 1000; });
    std::printf("%zu opens: median %.1f ms, %ld over 1 s; the slowest:\n", opens.size(), bench::median(all), over);
    for (size_t i = 0; i < opens.size() && i < 8; ++i)
        std::printf("  %8.1f ms  %-9s %s%s\n", opens[i].ms, opens[i].type, opens[i].name.c_str(),
                    opens[i].error ? " (refused)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    gst_init(nullptr, nullptr);
    use_audio_sink("fakesink sync=false");
    const fsys::path fuzz = argc > 1 ? fsys::path(argv[1]) : fsys::path(ORV_SOURCE_DIR) / "fuzz";
    TempTree dir;
    // The first open starts the media system; it is not counted.
    write_file(dir.native("warm.wav"), wave_bytes({1, 1, 8000, 16}, std::string(1600, '\0')));
    timed_open("waveaudio", dir.windows("warm.wav"), "warm.wav");

    std::vector<Open> opens;
    for (const char* set : {"corpus", "regressions"}) {
        if (!fsys::is_directory(fuzz / set)) continue;
        for (const auto& folder : fsys::directory_iterator(fuzz / set)) {
            const char* type = type_of_folder(folder.path().filename().string());
            if (!type || !folder.is_directory()) continue;
            for (const auto& file : fsys::directory_iterator(folder)) {
                write_file(dir.native("input"), read_file(file.path().string()));
                opens.push_back(timed_open(type, dir.windows("input"),
                                           std::string(set) + "/" + folder.path().filename().string() + "/" +
                                               file.path().filename().string()));
            }
        }
    }
    report(opens);

    write_file(dir.native("tracks.mid"), empty_tracks_midi(65535));
    std::vector<double> ms;
    MCIERROR e = 0;
    for (int i = 0; i < 5; ++i) {
        Open o = timed_open("sequencer", dir.windows("tracks.mid"), "tracks.mid");
        ms.push_back(o.ms);
        e = o.error;
    }
    std::printf("65,535 empty tracks: median %.1f ms over %zu opens (%s)\n", bench::median(ms), ms.size(),
                e ? error_text(e).c_str() : "opened");
    return 0;
}
