// Time of MCI_OPEN (format check, pipeline, preroll, length) for a 60-second
// wave (PCM, and IMA ADPCM and MPEG layer 3 as sox and ffmpeg write them),
// MIDI and AVI file. Prints the median and the range of several opens, and
// the time of the structural check alone on each file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/regular_file.h"
#include "platform/formats/format_checks.h"
#include "tests/mm/conformance.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"

namespace {

using namespace orv::testing;

// Makes a minute-long file of each kind in a temporary folder and times its opening through MCI.
// The measure function takes the Windows path and times whole opens, while measure_check takes the
// native path and calls one format check directly, so the two figures show how much of an open the
// check accounts for. A fakesink stands in for the audio device. The first open is made before any
// timing.
constexpr int kSeconds = 60;
// Odd, so that the sorted element at index 10 is the exact median.
constexpr int kRuns = 21;

// Two tracks of quarter notes at 120 bpm for a minute: format 1.
std::string minute_of_midi() {
    auto be32 = [](unsigned v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto track = [&](int base) {
        std::string t{0, char(0xC0), 0};
        // Two quarter notes a second at 120 bpm give 120 notes, which cycle through the 12
        // semitones above base.
        for (int n = 0; n < kSeconds * 2; ++n) {
            t += {0, char(0x90), char(base + n % 12), 80};
            // The delta time is a variable-length number, seven bits a byte: 0x83 0x60 is 3 * 128
            // + 96 = 480.
            t += {char(0x83), 0x60, char(0x80), char(base + n % 12), 0};  // 480 ticks later
        }
        t += {0, char(0xFF), 0x2F, 0};
        return "MTrk" + be32(unsigned(t.size())) + t;
    };
    // The fields are format 1, two tracks and 0x01E0 = 480 ticks a quarter. The length 6 is given
    // because the literal holds zero bytes, at which a plain C string would end. No tempo is
    // written, so the MIDI default of 120 bpm holds.
    return "MThd" + be32(6) + std::string("\0\1\0\2\1\xE0", 6) + track(48) + track(60);
}

void measure(const char* label, const char* type, const std::string& element) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        MCIDEVICEID id = 0;
        auto start = std::chrono::steady_clock::now();
        MCIERROR e = open_device(type, element, id);
        DWORD_PTR length = 0;
        if (!e) e = set_milliseconds(id);
        if (!e) e = status(id, MCI_STATUS_LENGTH, length);
        // Taken before the close, so that tearing the device down is not counted.
        auto end = std::chrono::steady_clock::now();
        command(id, MCI_CLOSE);
        if (e) {
            std::printf("%-6s open failed: %s\n", label, error_text(e).c_str());
            return;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-6s open + length: median %7.1f ms  (min %7.1f, max %7.1f, %d runs)\n", label, ms[ms.size() / 2],
                ms.front(), ms.back(), kRuns);
}

template <typename Check>
void measure_check(const char* label, const std::string& native, Check check) {
    constexpr int kChecks = 200;
    orv::fs::RegularFile file = orv::fs::open_regular_file(native);
    // Borrows the descriptor that file owns, so file must outlive src.
    const orv::mm::FileSource src(file.fd.get(), file.size);
    auto start = std::chrono::steady_clock::now();
    // One check may be too short to time well, so 200 are timed together and divided: 50 ms in all
    // would print as 0.250 ms a file.
    for (int i = 0; i < kChecks; ++i) check(src);
    auto end = std::chrono::steady_clock::now();
    std::printf("%-6s check alone: %7.3f ms a file (%llu bytes)\n", label,
                std::chrono::duration<double, std::milli>(end - start).count() / kChecks,
                static_cast<unsigned long long>(file.size));
}

}  // namespace

int main() {
    gst_init(nullptr, nullptr);
    use_audio_sink("fakesink sync=true");
    TempTree dir;
    const WaveFormat format{1, 2, 44100, 16};
    write_file(dir.native("minute.wav"), wave_bytes(format, noise_data(format, format.rate * kSeconds)));
    write_file(dir.native("minute.mid"), minute_of_midi());
    if (!write_avi(dir.native("minute.avi"), 0xFF2060A0u, kSeconds)) {
        std::puts("could not write the AVI");
        return 1;
    }
    // The first open starts the media system; it is not counted.
    MCIDEVICEID id = 0;
    if (!open_device("waveaudio", dir.windows("minute.wav"), id)) command(id, MCI_CLOSE);
    measure("wave", "waveaudio", dir.windows("minute.wav"));
    const std::string minute = std::to_string(kSeconds);
    // These two files need outside tools; where a tool does not succeed, its row is left out and
    // the rest still runs.
    if (run_tool({"sox", "-n", "-e", "ima-adpcm", dir.native("ima.wav"), "synth", minute, "sine", "440"}))
        measure("ima", "waveaudio", dir.windows("ima.wav"));
    if (run_tool({"ffmpeg", "-v", "error", "-nostdin", "-f", "lavfi", "-i", "sine=d=" + minute, "-c:a", "libmp3lame",
                  "-f", "wav", dir.native("mp3.wav")}))
        measure("mp3", "waveaudio", dir.windows("mp3.wav"));
    measure("midi", "sequencer", dir.windows("minute.mid"));
    measure("avi", "avivideo", dir.windows("minute.avi"));
    measure_check("wave", dir.native("minute.wav"), orv::mm::check_wave);
    measure_check("midi", dir.native("minute.mid"), orv::mm::check_midi);
    measure_check("avi", dir.native("minute.avi"), orv::mm::check_avi);
    return 0;
}
