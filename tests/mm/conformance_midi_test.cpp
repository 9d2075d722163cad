// MIDI files as other programs write them, played through the sequencer
// device: the length it reports and the sound it plays are held to the
// file's tempo map, worked out here from how each file was made; with each
// General MIDI sound font a machine may have as its default.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numeric>

#include "platform/modules/gst/soundfont.h"

#include "tests/mm/conformance.h"
#include "tests/mm/midi_files.h"
#include "tests/support/case_name.h"
#include "tests/support/soundfonts.h"

namespace {

using namespace orv::testing;

constexpr int kRate = 48000;
constexpr int kOcarina = 79;  // nearly a sine
constexpr int kA4 = 69;       // 440 Hz
constexpr uint32_t kQuarter120 = 500000, kQuarter60 = 1000000, kQuarter240 = 250000;

// Program `program` on channel 0, then A4 held for `ticks`.
MidiTrack held_a4(MidiTrack t, uint32_t ticks, int program = kOcarina) {
    return t.event(0, {0xC0, program}).event(0, {0x90, kA4, 100}).event(ticks, {0x80, kA4, 0});
}

// Four quarters at 120 bpm, then one at 60: 3 s.
MidiTrack slowing_track() {
    MidiTrack t;
    t.tempo(0, kQuarter120).event(0, {0xC0, kOcarina}).event(0, {0x90, kA4, 100});
    t.tempo(1920, kQuarter60).event(480, {0x80, kA4, 0});
    return t;
}
std::string slowing_in_the_last_bar() { return smf_file(0, 480, {slowing_track()}); }

// A tempo track of its own: 960 ticks at 120 bpm, 960 at 60, 960 at 240: 3.5 s.
std::string tempo_track_apart() {
    MidiTrack tempo;
    tempo.tempo(0, kQuarter120).tempo(960, kQuarter60).tempo(960, kQuarter240);
    return smf_file(1, 480, {tempo, held_a4({}, 2880)});
}

// Two patterns in turn, each at its own tempo: 1 s, then 1 s.
std::string patterns_in_turn() {
    return smf_file(2, 480, {held_a4(MidiTrack().tempo(0, kQuarter120), 960),
                             held_a4(MidiTrack().tempo(0, kQuarter60), 480)});
}

// 25 frames a second of 40 ticks: 1000 ticks a second, whatever a tempo event says.
std::string smpte_timed() {
    MidiTrack t;
    t.event(0, {0xC0, kOcarina}).event(0, {0x90, kA4, 100}).tempo(1000, kQuarter60).event(1000, {0x80, kA4, 0});
    return smf_file(0, 0xE728, {t});
}

// A General MIDI reset by sysex, notes in running status: 1 s at the default tempo.
std::string running_status_and_sysex() {
    MidiTrack t;
    t.event(0, {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7}).event(0, {0xC0, kOcarina});
    t.event(0, {0x90, kA4, 100}).event(480, {kA4, 0}).event(0, {kA4, 100}).event(480, {kA4, 0});
    return smf_file(0, 480, {t});
}

std::string with_trailing_bytes() { return slowing_in_the_last_bar() + std::string("\0\0junk MTr", 10); }

// abc2midi's rendering of `tune` (the body after the header lines).
std::string abc2midi(const TempTree& dir, const std::string& meter, const std::string& tune) {
    write_file(dir.native("tune.abc"), "X:1\nT:t\nM:" + meter + "\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program " +
                                           std::to_string(kOcarina) + "\n" + tune + "\n");
    if (!run_tool({"abc2midi", dir.native("tune.abc"), "-o", dir.native("abc.mid")})) return {};
    return read_file(dir.native("abc.mid"));
}

struct MidiCase {
    const char* name;
    std::function<std::string(const TempTree&)> make;
    double seconds;  // by the tempo map
};
void PrintTo(const MidiCase& c, std::ostream* os) { *os << c.name; }

const MidiCase kCases[] = {
    {"format 0 slowing in its last bar", [](const TempTree&) { return slowing_in_the_last_bar(); }, 3.0},
    {"format 1 tempo track apart", [](const TempTree&) { return tempo_track_apart(); }, 3.5},
    {"format 2 patterns in turn", [](const TempTree&) { return patterns_in_turn(); }, 2.0},
    {"SMPTE division", [](const TempTree&) { return smpte_timed(); }, 2.0},
    {"running status and sysex", [](const TempTree&) { return running_status_and_sysex(); }, 1.0},
    {"RMID", [](const TempTree&) { return rmid_file(tempo_track_apart()); }, 3.5},
    {"bytes after the last track", [](const TempTree&) { return with_trailing_bytes(); }, 3.0},
    // 4 quarters at 120, 4 at 60, 4 at 240.
    {"abc2midi two tempo changes",
     [](const TempTree& d) { return abc2midi(d, "4/4", "A A A A | [Q:1/4=60] A A z2 | [Q:1/4=240] A A A A |]"); },
     2.0 + 4.0 + 1.0},
    // 4 quarters at 120, 5 at 90 (from within a bar), 3 at 180.
    {"abc2midi change within a bar",
     [](const TempTree& d) { return abc2midi(d, "3/4", "A2 A | A [Q:1/4=90] A2 | A A A | [Q:1/4=180] A3 |]"); },
     4 * 0.5 + 5 * (60.0 / 90) + 3 * (60.0 / 180)},
};

// Plays into out.wav with the sound font chosen.
class PlaysMidi {
protected:
    void Prepare(const SoundFont& font) {
        gst_init(nullptr, nullptr);
        use_audio_sink(mono_float_sink(dir.native("out.wav"), kRate));
        use_soundfont(font);
        ASSERT_EQ(midiOutGetNumDevs(), 1u) << not_installed(font);
        midiOutSetVolume(reinterpret_cast<HMIDIOUT>(MIDI_MAPPER), 0xFFFFFFFF);
    }
    ~PlaysMidi() { mciSendStringA("close all", nullptr, 0, nullptr); }
    Played played(const std::string& name) {
        Played p = play_through("sequencer", dir.windows(name), dir.native("out.wav"));
        EXPECT_EQ(p.open_error, 0u) << name << ": " << error_text(p.open_error);
        EXPECT_TRUE(p.ended) << name << " never ended";
        return p;
    }
    TempTree dir;
};

class ConformanceMidi : public PlaysMidi, public ::testing::TestWithParam<std::tuple<MidiCase, SoundFont>> {
protected:
    void SetUp() override { Prepare(std::get<SoundFont>(GetParam())); }
};

// The middle half of what played, where the held note sounds steady.
std::vector<float> middle(const std::vector<float>& s) {
    return {s.begin() + ptrdiff_t(s.size() / 4), s.begin() + ptrdiff_t(3 * s.size() / 4)};
}

std::vector<float> difference(const std::vector<float>& a, const std::vector<float>& b) {
    std::vector<float> d(std::min(a.size(), b.size()));
    for (size_t i = 0; i < d.size(); ++i) d[i] = a[i] - b[i];
    return d;
}

double rms(const std::vector<float>& s) {
    double sum = std::accumulate(s.begin(), s.end(), 0.0, [](double a, float v) { return a + double(v) * v; });
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// The pitch the tests judge by: an instrument's harmonics cross zero between
// the fundamental's crossings, and its vibrato wavers around it.
TEST(PitchOfASound, IsTheFundamentalWhateverTheHarmonicsAndVibrato) {
    for (double f : {220.0, 440.0, 1318.51}) {
        std::vector<float> s(kRate);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / kRate, phase = 2 * M_PI * f * t + 0.02 * std::sin(2 * M_PI * 5 * t);
            s[i] = float(0.5 * std::sin(phase) + 0.3 * std::sin(2 * phase + 1.0) + 0.25 * std::sin(3 * phase + 2.0) +
                         0.15 * std::sin(5 * phase));
        }
        EXPECT_NEAR(fundamental_frequency(s, kRate), f, f * 0.005) << f;
        EXPECT_GT(std::fabs(tone_frequency(s, kRate) - f), f * 0.03) << f << ": its crossings count the harmonics";
    }
}

TEST_P(ConformanceMidi, LengthFollowsTheTempoMapAndTheNoteSounds) {
    const MidiCase& c = std::get<MidiCase>(GetParam());
    const std::string bytes = c.make(dir);
    ASSERT_FALSE(bytes.empty()) << "the file could not be made";
    write_file(dir.native("in.mid"), bytes);
    const Played p = played("in.mid");
    ASSERT_EQ(p.open_error, 0u);
    EXPECT_TRUE(close_in_length(p.length_ms / 1000.0, c.seconds)) << "reported " << p.length_ms << " ms";
    const double seconds = double(p.samples.size()) / kRate;
    EXPECT_TRUE(close_in_length(seconds, c.seconds)) << "played " << seconds << " s";
    const std::vector<float> steady = middle(p.samples);
    EXPECT_GT(rms(steady), 0.01) << "silence";
    EXPECT_NEAR(fundamental_frequency(steady, kRate), 440.0, 440.0 * 0.03);
}

INSTANTIATE_TEST_SUITE_P(Files, ConformanceMidi,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kSoundFonts)), CaseName());

class MidiItems : public PlaysMidi, public ::testing::TestWithParam<SoundFont> {
protected:
    void SetUp() override { Prepare(GetParam()); }
};

// The synthesizer is kept from item to item: what one item set up (a
// program, controllers, a note left sounding) is gone in the next.
TEST_P(MidiItems, NothingCarriesIntoTheNextItem) {
    // A4 on the default program for 1 s.
    write_file(dir.native("plain.mid"),
               smf_file(0, 480, {MidiTrack().event(0, {0x90, kA4, 100}).event(960, {0x80, kA4, 0})}));
    // Another program, volume, sustain and bend, and a note never released.
    MidiTrack changing;
    changing.event(0, {0xC0, kOcarina}).event(0, {0xB0, 7, 20}).event(0, {0xB0, 64, 127});
    changing.event(0, {0xE0, 0x7F, 0x7F}).event(0, {0x90, 60, 120}).event(480, {0xB0, 10, 0});
    write_file(dir.native("changing.mid"), smf_file(0, 480, {changing}));

    played("plain.mid");  // the synthesizer as an item leaves it
    const std::vector<float> first = played("plain.mid").samples;
    played("changing.mid");
    const std::vector<float> again = played("plain.mid").samples;
    ASSERT_EQ(again.size(), first.size());
    EXPECT_GT(rms(first), 0.002) << "silence";
    // The reverb's slow modulation runs on from item to item: a few percent.
    EXPECT_LT(rms(difference(again, first)), 0.1 * rms(first)) << "the second play differs from the first";
}

INSTANTIATE_TEST_SUITE_P(SoundFonts, MidiItems, ::testing::ValuesIn(kSoundFonts), CaseName());

// The font chosen is the one that plays: a file sounds as it did with the
// same font and otherwise with the other, also when the font changes
// between two items.
TEST(MidiSoundFont, TheFontChosenIsTheOneThatPlays) {
    struct Plays : PlaysMidi {
        std::vector<float> with(const SoundFont& font) {
            write_file(dir.native("a4.mid"), smf_file(0, 480, {held_a4({}, 960)}));
            Prepare(font);
            return played("a4.mid").samples;
        }
    } plays;
    const std::vector<float> tim = plays.with(kTimGM6mb), fluid = plays.with(kFluidR3);
    const std::vector<float> tim_again = plays.with(kTimGM6mb);
    ASSERT_EQ(tim.size(), fluid.size());
    ASSERT_EQ(tim.size(), tim_again.size());
    EXPECT_GT(rms(tim), 0.01) << "silence with TimGM6mb";
    EXPECT_GT(rms(fluid), 0.01) << "silence with FluidR3";
    EXPECT_LT(rms(difference(tim_again, tim)), 0.1 * rms(tim)) << "TimGM6mb again does not sound as it did";
    EXPECT_GT(rms(difference(fluid, tim)), 0.5 * rms(tim)) << "FluidR3 sounds as TimGM6mb";
}

// Channels an item strikes no note on give up their instruments: the next
// item that plays on them, on their default programs (the piano, and the
// drums on channel 10), sounds.
TEST_P(MidiItems, ChannelsOneItemLeftSilentSoundInTheNext) {
    write_file(dir.native("first.mid"), smf_file(0, 480, {held_a4({}, 960)}));
    MidiTrack others;
    others.event(0, {0x91, kA4, 100}).event(0, {0x99, 38, 100}).event(960, {0x81, kA4, 0}).event(0, {0x89, 38, 0});
    write_file(dir.native("others.mid"), smf_file(0, 480, {others}));
    for (const char* name : {"first.mid", "others.mid"}) {
        const Played p = play_through("sequencer", dir.windows(name), dir.native("out.wav"));
        ASSERT_EQ(p.open_error, 0u) << name << ": " << error_text(p.open_error);
        EXPECT_GT(rms(p.samples), 0.002) << name << ": silence";
    }
}

// Damage common in MIDI files from the web, played as TiMidity++ plays it:
// the length is the tempo map's of what is played, and TiMidity++'s render
// of the same file with the same font sounds the same note for as long.

// tempo_track_apart() with no end-of-track event in its last track: 3.5 s.
std::string without_end_of_track() {
    MidiTrack tempo;
    tempo.tempo(0, kQuarter120).tempo(960, kQuarter60).tempo(960, kQuarter240);
    return smf_file(1, 480, {tempo, held_a4({}, 2880).unended()});
}

// slowing_in_the_last_bar() cut within a text event after its last note: 3 s.
std::string cut_within_text() {
    const MidiTrack t = slowing_track().event(240, {0xFF, 0x01, 8, 'f', 'i', 'n', 'e', ' ', 'f', 'i', 'n'});
    return cut_short(smf_file(0, 480, {t}), 4 + 3);
}

// A note released in running status after a text event and a sysex (an
// identity request, which changes nothing): 2 s.
std::string running_status_across_meta_and_sysex() {
    MidiTrack t;
    t.event(0, {0xC0, kOcarina}).event(0, {0x90, kA4, 100}).event(960, {0xFF, 0x01, 1, 'x'});
    t.event(0, {0xF0, 5, 0x7E, 0x7F, 0x06, 0x01, 0xF7}).event(960, {kA4, 0});
    return smf_file(0, 480, {t});
}

const MidiCase kDamaged[] = {
    {"no end of track", [](const TempTree&) { return without_end_of_track(); }, 3.5},
    {"zero bytes after the end of track",
     [](const TempTree&) { return smf_file(0, 480, {slowing_track().then(std::string(8, '\0'))}); }, 3.0},
    {"cut off download", [](const TempTree&) { return cut_within_text(); }, 3.0},
    {"more tracks declared than held", [](const TempTree&) { return declaring_tracks(tempo_track_apart(), 4); }, 3.5},
    {"running status across meta and sysex",
     [](const TempTree&) { return running_status_across_meta_and_sysex(); }, 2.0},
};

// The end of the last 10 ms at half the loudest 10 ms or more, in seconds.
double sounding_end(const std::vector<float>& s, int rate) {
    const size_t window = size_t(rate / 100);
    std::vector<double> levels;
    for (size_t at = 0; at + window <= s.size(); at += window)
        levels.push_back(rms({s.begin() + ptrdiff_t(at), s.begin() + ptrdiff_t(at + window)}));
    if (levels.empty()) return 0;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    size_t last = levels.size();
    while (last > 0 && levels[last - 1] < loudest / 2) --last;
    return double(last) / 100;
}

class DamagedMidi : public PlaysMidi, public ::testing::TestWithParam<MidiCase> {
protected:
    void SetUp() override {
        Prepare(kTimGM6mb);
        write_file(dir.native("timidity.cfg"), std::string("soundfont ") + kTimGM6mb.path + "\n");
    }

    // TiMidity++'s render of `mid`, mono at kRate, with the test's font alone.
    std::optional<std::vector<float>> timidity(const std::string& mid) {
        if (!run_tool({"timidity", "-c", dir.native("timidity.cfg"), "-OwM", "-s", std::to_string(kRate), "-o",
                       dir.native("timidity.wav"), mid}))
            return std::nullopt;
        return ffmpeg_decode(dir.native("timidity.wav"), kRate);
    }
};

TEST_P(DamagedMidi, PlaysAsTiMidityDoes) {
    write_file(dir.native("in.mid"), GetParam().make(dir));
    const Played p = play_through("sequencer", dir.windows("in.mid"), dir.native("out.wav"));
    ASSERT_EQ(p.open_error, 0u) << error_text(p.open_error);
    const double expected = GetParam().seconds;
    EXPECT_TRUE(close_in_length(p.length_ms / 1000.0, expected)) << "reported " << p.length_ms << " ms";
    const double played = double(p.samples.size()) / kRate;
    EXPECT_TRUE(close_in_length(played, expected)) << "played " << played << " s";
    EXPECT_GT(rms(middle(p.samples)), 0.01) << "silence";
    EXPECT_NEAR(fundamental_frequency(middle(p.samples), kRate), 440.0, 440.0 * 0.03);

    const std::optional<std::vector<float>> reference = timidity(dir.native("in.mid"));
    ASSERT_TRUE(reference) << "timidity did not render the file";
    const double ended = sounding_end(*reference, kRate);
    EXPECT_TRUE(close_in_length(ended, expected)) << "TiMidity++'s note ends at " << ended << " s";
    EXPECT_TRUE(close_in_length(sounding_end(p.samples, kRate), ended)) << "the note ends at "
                                                                        << sounding_end(p.samples, kRate) << " s";
    const std::vector<float> steady(reference->begin(), reference->begin() + ptrdiff_t(ended * kRate));
    EXPECT_NEAR(fundamental_frequency(middle(steady), kRate), fundamental_frequency(middle(p.samples), kRate),
                440.0 * 0.03);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedMidi, ::testing::ValuesIn(kDamaged), CaseName());

}  // namespace
