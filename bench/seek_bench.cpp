// Seek to sound: from the seek command, sent while a wave, MIDI and AVI
// file plays, to the first sample of the new point at the sink. Each file is
// silent for its first five seconds and sounds from there on; the device is
// moved into the silence, then to a point in the sound, again and again.
// Prints figures only.
#include <fcntl.h>
#include <gst/gst.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_util.h"
#include "bench/sink_watch.h"
#include "platform/fs/path_mapping.h"
#include "platform/platform.h"
#include "tests/mm/media_files.h"
#include "tests/mm/midi_files.h"

namespace {

using bench::now_ms;
using bench::pump_for;
using bench::seek_to;
using bench::SinkWatch;

constexpr int kSeconds = 10, kSilentSeconds = 5;
constexpr int kRate = 44100;
constexpr int kMoves = 12;
// In milliseconds. Playing on from here for the 300 ms pause in measure() stays well short of the
// sound at 5 s.
constexpr DWORD kIntoSilence = 1000;
// Shorter than the silence still ahead: from about 1.3 s, playing on would need 3.7 s to reach the
// sound, so what is heard within these 2 s comes from the seek.
constexpr double kWaitMs = 2000;

void write_wave(const std::string& path) {
    const orv::testing::WaveFormat format{1, 1, kRate, 16};
    std::string data;
    for (int i = 0; i < kRate * kSeconds; ++i) {
        const double v = i < kRate * kSilentSeconds ? 0 : 8000 * std::sin(i * 2 * M_PI * 440 / kRate);
        // The cast goes through int16_t because converting a negative double straight to an
        // unsigned type is undefined.
        orv::testing::put16(data, uint16_t(int16_t(v)));
    }
    orv::testing::write_file(path, orv::testing::wave_bytes(format, data));
}

// From 5 s, a note every quarter second (960 ticks a second).
void write_midi(const std::string& path) {
    orv::testing::MidiTrack t;
    t.event(0, {0xC0, 79});
    // 5 * 960 = 4800 ticks before the first note. Later notes wait 40 ticks after a 200-tick note,
    // which makes the 240 ticks of a quarter second.
    uint32_t gap = kSilentSeconds * 960;
    for (int n = 0; n < (kSeconds - kSilentSeconds) * 4; ++n) {
        t.event(gap, {0x90, 69 + n % 5, 100}).event(200, {0x80, 69 + n % 5, 0});
        gap = 40;
    }
    // 480 ticks to the quarter note and no tempo event, so the default 120 bpm applies: two
    // quarters, or 960 ticks, a second.
    orv::testing::write_file(path, orv::testing::smf_file(0, 480, {t}));
}

// MPEG-4 pictures with a key frame every half second, and the tone.
bool write_avi(const std::string& path) {
    // eval=frame works the volume out again for each audio frame; evaluated just once, it could
    // not change at 5 s. The single quotes keep the commas from ending the filter.
    const std::string tone = "sine=f=440:d=" + std::to_string(kSeconds) + ",volume='if(lt(t," +
                             std::to_string(kSilentSeconds) + "),0,0.25)':eval=frame";
    // 12 pictures at 24 a second put the key frames on half seconds, so a seek to 6250 ms lands
    // between two of them and one to 6500 ms on one.
    const std::string cmd = "ffmpeg -v error -nostdin -y -f lavfi -i testsrc=s=320x240:r=24:d=" +
                            std::to_string(kSeconds) + " -f lavfi -i \"" + tone +
                            "\" -c:v mpeg4 -g 12 -bf 0 -c:a pcm_s16le " + path;
    return std::system(cmd.c_str()) == 0;
}

// A seek that was heard adds one entry to both vectors; one that was not adds only to `missed`, so
// the medians leave it out.
struct Figures {
    std::vector<double> to_sound, command;
    int missed = 0;
};

Figures measure(const char* type, const std::string& file, SinkWatch& watch) {
    Figures f;
    MCI_OPEN_PARMSA o{};
    o.lpstrDeviceType = type;
    // Kept in a named string because the open parameters hold only a pointer into it.
    const std::string element = orv::fs::to_windows(file).value_or(file);
    o.lpstrElementName = element.c_str();
    if (MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, DWORD_PTR(&o))) {
        char text[128];
        mciGetErrorStringA(e, text, sizeof text);
        std::fprintf(stderr, "%s: open failed: %s\n", file.c_str(), text);
        // A file that cannot be opened counts as every seek missed, and its row is still printed.
        f.missed = kMoves;
        return f;
    }
    MCI_SET_PARMS s{};
    s.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    mciSendCommandA(o.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT, DWORD_PTR(&s));
    MCI_PLAY_PARMS p{};
    mciSendCommandA(o.wDeviceID, MCI_PLAY, 0, DWORD_PTR(&p));
    for (int i = 0; i < kMoves; ++i) {
        seek_to(o.wDeviceID, kIntoSilence);
        // Gives sound from the previous target time to run out before the watch is armed.
        pump_for(300);
        // Cleared before arming, since the reader thread may set it from then on. Arming in turn
        // comes before the seek, as the sound may arrive before the command returns.
        watch.loud_at = 0;
        watch.armed = true;
        const double sent = now_ms();
        // Targets run from 6000 to 7750 ms and then start over. Even the last leaves 2250 ms of
        // file, more than the wait, and each falls on the start of a MIDI note: 6000 ms is tick
        // 5760, four notes after 4800.
        seek_to(o.wDeviceID, DWORD(6000 + 250 * (i % 8)));
        const double returned = now_ms();
        pump_for(kWaitMs, [&] { return watch.loud_at != 0; });
        watch.armed = false;
        if (watch.loud_at == 0) {
            ++f.missed;
            continue;
        }
        f.to_sound.push_back(watch.loud_at - sent);
        f.command.push_back(returned - sent);
    }
    mciSendCommandA(o.wDeviceID, MCI_CLOSE, 0, 0);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    // Takes GStreamer's own options out of argv, so that argv[1] below can be the kind.
    gst_init(&argc, &argv);
    const std::string dir = (std::filesystem::temp_directory_path() / "orv-seek-bench").string();
    std::filesystem::create_directories(dir);
    struct Item {
        const char* kind;
        const char* type;
        std::string file;
        // Printed beside the results; nothing is compared with it.
        double target_ms;
    } items[] = {{"wave", "waveaudio", dir + "/a.wav", 100},
                 {"midi", "sequencer", dir + "/a.mid", 100},
                 {"avi", "avivideo", dir + "/a.avi", 250}};
    write_wave(items[0].file);
    write_midi(items[1].file);
    if (!write_avi(items[2].file)) std::fprintf(stderr, "could not write the AVI\n");

    int sink[2];
    // Both ends stay in this process: the sink writes to one by its number and the reader thread
    // drains the other.
    if (pipe2(sink, O_CLOEXEC) != 0) return 1;
    SinkWatch watch;
    watch.fd = sink[0];
    // Converts every file's audio to one format for the watch; sync=true releases samples by the
    // clock, not as fast as they are decoded.
    const std::string description = "audioconvert ! audioresample ! audio/x-raw,format=S16LE,channels=1,rate=" +
                                    std::to_string(kRate) + " ! fdsink sync=true fd=" + std::to_string(sink[1]);
    setenv("ORVELLINE_AUDIO_SINK", description.c_str(), 1);
    midiOutSetVolume(reinterpret_cast<HMIDIOUT>(MIDI_MAPPER), 0xFFFFFFFF);
    // Started before any device plays, because a full pipe would block the sink.
    std::thread reader([&] { watch.run(); });

    std::printf("seek to sound at the sink, %d seeks while playing, ms\n", kMoves);
    std::printf("%-5s %10s %10s %14s %8s %7s\n", "file", "median", "max", "command med", "target", "missed");
    for (const Item& it : items) {
        if (argc > 1 && std::strcmp(argv[1], it.kind) != 0) continue;  // one kind only
        const Figures f = measure(it.type, it.file, watch);
        // The maximum of an empty list would dereference end(), so a file with no seek heard shows
        // 0.
        const double worst = f.to_sound.empty() ? 0 : *std::max_element(f.to_sound.begin(), f.to_sound.end());
        std::printf("%-5s %10.1f %10.1f %14.1f %8.0f %7d\n", it.kind, bench::median(f.to_sound), worst,
                    bench::median(f.command), it.target_ms, f.missed);
        std::fflush(stdout);
    }
    // measure() has closed its device by now. The reader is joined before the pipe is closed, so
    // it never reads a closed descriptor.
    watch.done = true;
    reader.join();
    close(sink[0]);
    close(sink[1]);
    std::filesystem::remove_all(dir);
    return 0;
}
