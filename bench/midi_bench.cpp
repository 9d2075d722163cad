// The sequencer device as the player drives it: the time of MCI_OPEN on a
// minute of MIDI, Play after Stop (the player closes at Stop and opens at
// Play) to the first sample at the sink, threads and resident memory over
// 100 Stop/Play cycles, and the proportional set size while a piano piece
// plays. Beside it, in the same run, a wave file the same way: the first
// Play of a process of its own (the MIDI one after the user chose MIDI
// files, as the player asks for the MIDI output then) and Play after Stop;
// and where a first MIDI Play's time goes: making the synthesizer and
// loading its font. Last, the proportional set size while the piano piece
// plays with the FluidR3 font, of a process of its own and of FluidSynth
// itself with dynamic sample loading, on the same font and file. Prints
// figures only.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_util.h"
#include "platform/modules/gst/soundfont.h"
#include "platform/modules/synth/midi_synth.h"
#include "tests/mm/conformance.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/midi_files.h"

namespace {

using namespace orv::testing;
using bench::now_ms;

constexpr int kCycles = 100;
constexpr int kFirstPlays = 7;
constexpr int kChoosingMs = 500;  // from choosing MIDI files to pressing Play
constexpr const char* kFluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";  // fluid-soundfont-gm
constexpr int kPlayedMs = 4000;  // for the memory figures

// A minute of piano at 120 bpm: a chord of three each quarter, a melody in eighths.
std::string piano_minute() {
    MidiTrack chords, melody;
    chords.event(0, {0xC0, 0});
    melody.event(0, {0xC1, 0});
    for (int q = 0; q < 120; ++q) {
        const int root = 48 + (q / 4 % 4) * 2;
        for (int k : {0, 4, 7}) chords.event(0, {0x90, root + k, 70});
        chords.event(480, {0x80, root, 0}).event(0, {0x80, root + 4, 0}).event(0, {0x80, root + 7, 0});
        for (int e = 0; e < 2; ++e) melody.event(0, {0x91, 72 + (q * 2 + e) * 5 % 12, 90}).event(240, {0x81, 72 + (q * 2 + e) * 5 % 12, 0});
    }
    return smf_file(1, 480, {chords, melody});
}

long status_kb(const char* file, const char* field) {
    std::ifstream in(file);
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return 0;
}
long threads() {
    long n = 0;
    for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Reads the sink's pipe for good; notes when the first byte came after `arm`.
class FirstSample {
public:
    explicit FirstSample(int fd) : fd_(fd), reader_([this] { read_on(); }) {}
    ~FirstSample() {
        close(fd_);
        reader_.detach();
    }
    void arm() { at_.store(0), armed_.store(true); }
    // The time of the first byte since arm(), waiting up to two seconds; 0 if none came.
    double wait() {
        for (double until = now_ms() + 2000; now_ms() < until && !at_.load();) usleep(100);
        return at_.load();
    }

private:
    void read_on() {
        char buf[65536];
        while (read(fd_, buf, sizeof buf) > 0)
            if (armed_.exchange(false)) at_.store(now_ms());
    }
    int fd_;
    std::atomic<bool> armed_{false};
    std::atomic<double> at_{0};
    std::thread reader_;
};

struct Cycle {
    double open_ms = 0, to_first_sample_ms = 0;
    bool ok = false;
};

// Play as the player does after a Stop: open, play, then wait for sound; stop and close.
Cycle play_after_stop(const char* type, const std::string& element, FirstSample& first, int play_ms) {
    Cycle c;
    first.arm();
    const double start = now_ms();
    MCIDEVICEID id = 0;
    if (open_device(type, element, id) || play(id)) return c;
    c.open_ms = now_ms() - start;
    const double sounded = first.wait();
    c.ok = sounded > 0;
    c.to_first_sample_ms = sounded - start;
    if (play_ms) usleep(useconds_t(play_ms) * 1000);
    command(id, MCI_STOP);
    command(id, MCI_CLOSE);
    usleep(20000);  // what the sink wrote is drained before the next cycle
    return c;
}

void print_memory(const char* when) {
    std::printf("%-28s threads %3ld   RSS %7.1f MB   PSS %7.1f MB\n", when, threads(),
                status_kb("/proc/self/status", "VmRSS") / 1024.0, status_kb("/proc/self/smaps_rollup", "Pss") / 1024.0);
}

// Plays through an fdsink on a pipe of its own.
struct PipeSink {
    int fds[2] = {-1, -1};
    std::unique_ptr<FirstSample> first;
    bool open() {
        if (pipe(fds) != 0) return false;
        use_audio_sink("fdsink sync=true fd=" + std::to_string(fds[1]));
        first = std::make_unique<FirstSample>(fds[0]);
        return true;
    }
};

// In a process of its own: the first Play of `type` on `element`, after the
// MIDI output was asked for `choosing_ms` before when given. Prints "first T".
int first_play_child(const char* type, const std::string& element, int choosing_ms) {
    PipeSink sink;
    if (!sink.open()) return 1;
    if (choosing_ms >= 0) {
        if (midiOutGetNumDevs() == 0) return 1;
        usleep(useconds_t(choosing_ms) * 1000);
    }
    const Cycle c = play_after_stop(type, element, *sink.first, 0);
    if (!c.ok) return 1;
    std::printf("first %.3f\n", c.to_first_sample_ms);
    return 0;
}

// The median of kFirstPlays first Plays, each in a process of its own.
double first_plays(const char* type, const std::string& element, int choosing_ms) {
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> times;
    for (int i = 0; i < kFirstPlays; ++i)
        if (auto out = run_tool({self, "--first", type, element, std::to_string(choosing_ms)}))
            times.push_back(std::atof(out->c_str() + std::string("first ").size()));
    return times.empty() ? 0 : bench::median(times);
}

// Making a synthesizer and loading `font` into it, in this process.
double synth_load_ms(const std::string& font) {
    const double start = now_ms();
    return orv::mm::load_midi_synth(font) ? now_ms() - start : 0;
}

void print_wave_and_midi(const std::string& wave, const std::string& midi, FirstSample& first) {
    std::vector<double> wave_again;
    play_after_stop("waveaudio", wave, first, 30);  // the first loads the plugins
    for (int i = 0; i < kCycles / 5; ++i) {
        Cycle c = play_after_stop("waveaudio", wave, first, 30);
        if (c.ok) wave_again.push_back(c.to_first_sample_ms);
    }
    const double wave_first = first_plays("waveaudio", wave, -1);
    const double midi_first = first_plays("sequencer", midi, kChoosingMs);
    const double midi_unready = first_plays("sequencer", midi, 0);
    std::printf("\nfirst Play to first sample, a process each (median of %d):\n", kFirstPlays);
    std::printf("  wave                                      %6.1f ms\n", wave_first);
    std::printf("  MIDI, MIDI files chosen %d ms before       %6.1f ms  (%.2f x wave)\n", kChoosingMs, midi_first,
                wave_first > 0 ? midi_first / wave_first : 0);
    std::printf("  MIDI, Play at once after choosing          %6.1f ms\n", midi_unready);
    // This process carries FluidSynth linked in: the module's mapping is not in these figures.
    std::printf("where a first MIDI Play's time goes, when nothing is made ahead:\n");
    for (const char* font : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (std::filesystem::exists(font))
            std::printf("  synthesizer with %-24s %6.1f ms\n", std::filesystem::path(font).filename().c_str(),
                        synth_load_ms(font));
    std::printf("Play after Stop to first sample, wave:     median %6.1f ms\n", bench::median(wave_again));
}

long pss_kb(pid_t pid) { return status_kb(("/proc/" + std::to_string(pid) + "/smaps_rollup").c_str(), "Pss"); }

// The largest proportional set size of `pid` over `ms`, read every 50 ms.
long peak_pss_kb(pid_t pid, int ms) {
    long peak = 0;
    for (double until = now_ms() + ms; now_ms() < until; usleep(50000)) peak = std::max(peak, pss_kb(pid));
    return peak;
}

// In a process of its own: `element` played with the font in `font_dir`
// alone, its peak proportional set size printed as "pss KB".
int pss_child(const std::string& font_dir, const std::string& element) {
    orv::mm::set_soundfont_folders({font_dir});
    use_audio_sink("fakesink sync=true");
    MCIDEVICEID id = 0;
    if (midiOutGetNumDevs() == 0 || open_device("sequencer", element, id) || play(id)) return 1;
    std::printf("pss %ld\n", peak_pss_kb(getpid(), kPlayedMs));
    command(id, MCI_CLOSE);
    return 0;
}

// FluidSynth playing `mid` in real time into /dev/null: its peak proportional set size.
long fluidsynth_pss_kb(const std::string& mid) {
    const pid_t pid = start_tool({"fluidsynth", "-n", "-i", "-q", "-o", "synth.dynamic-sample-loading=1", "-a", "file",
                                  "-o", "audio.file.name=/dev/null", kFluidR3, mid});
    if (!pid) return 0;
    const long peak = peak_pss_kb(pid, kPlayedMs);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return peak;
}

void print_memory_against_fluidsynth(const TempTree& dir, const std::string& element) {
    if (!std::filesystem::exists(kFluidR3) || !have_tool("fluidsynth")) {
        std::printf("\nmemory against FluidSynth: needs fluidsynth and fluid-soundfont-gm; skipped\n");
        return;
    }
    dir.dir("fluidr3");
    std::filesystem::create_symlink(kFluidR3, dir.native("fluidr3/FluidR3_GM.sf2"));
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    auto ours = run_tool({self, "--pss", dir.native("fluidr3"), element});
    const long fluidsynth = fluidsynth_pss_kb(dir.native("piano.mid"));
    std::printf("\npeak PSS over %d s of the piano piece, FluidR3_GM:\n", kPlayedMs / 1000);
    std::printf("  the sequencer device, a process of its own   %7.1f MB\n",
                ours ? std::atol(ours->c_str() + std::string("pss ").size()) / 1024.0 : 0.0);
    std::printf("  fluidsynth, dynamic sample loading           %7.1f MB\n", fluidsynth / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--pss") return pss_child(argv[2], argv[3]);
    if (argc == 5 && std::string(argv[1]) == "--first") return first_play_child(argv[2], argv[3], std::atoi(argv[4]));
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return 1;
    use_audio_sink("fdsink sync=true fd=" + std::to_string(pipe_fds[1]));
    FirstSample first(pipe_fds[0]);
    TempTree dir;
    write_file(dir.native("piano.mid"), piano_minute());
    const std::string element = dir.windows("piano.mid");

    std::vector<double> opens, sounds;
    print_memory("before the first open");
    for (int i = 0; i < kCycles; ++i) {
        Cycle c = play_after_stop("sequencer", element, first, 30);
        if (!c.ok) {
            std::printf("cycle %d: no sound\n", i);
            return 1;
        }
        if (i) opens.push_back(c.open_ms), sounds.push_back(c.to_first_sample_ms);  // the first loads the font
        if (i == 0) std::printf("first open (loads the font): open %.1f ms, first sample %.1f ms\n", c.open_ms,
                                c.to_first_sample_ms);
        if (i == 0 || i == 9 || i == kCycles - 1) print_memory(("after Stop/Play cycle " + std::to_string(i + 1)).c_str());
    }
    auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::to_string(v.front()).substr(0, 5) + ".." + std::to_string(v.back()).substr(0, 5);
    };
    std::printf("open + play (60 s piano, format 1): median %6.1f ms  (%s)\n", bench::median(opens), range(opens).c_str());
    std::printf("Play after Stop to first sample:    median %6.1f ms  (%s)\n", bench::median(sounds),
                range(sounds).c_str());
    bench::write_tone_wave(dir.native("tone.wav"), 60);
    print_wave_and_midi(dir.windows("tone.wav"), element, first);

    MCIDEVICEID id = 0;
    if (open_device("sequencer", element, id) || play(id)) return 1;
    sleep(3);
    print_memory("3 s into the piano piece");
    DWORD_PTR at = 0;
    status(id, MCI_STATUS_POSITION, at);
    std::printf("position then: %lu ms\n", static_cast<unsigned long>(at));
    command(id, MCI_CLOSE);
    print_memory_against_fluidsynth(dir, element);
    close(pipe_fds[1]);
    return 0;
}
