// Seeking as it sounds and shows, in each mode a device can be in when it is
// moved: a tone that sox wrote, stepping in frequency every second; a MIDI
// file whose programs, controllers and bend before the point must be
// chased; AVI files that ffmpeg wrote, with key frames apart.
#include <gtest/gtest.h>
#include <fcntl.h>

#include "tests/mm/conformance.h"
#include "tests/mm/midi_files.h"
#include "tests/mm/video_window_helpers.h"
#include "tests/support/case_name.h"
#include "tests/support/soundfonts.h"

namespace {

using namespace orv::testing;

constexpr int kRate = 48000;  // of the sink
constexpr int kWindowMs = 10;

// The mode a device is in when it is moved, and how it is moved.
enum class Before { Fresh, Playing, Paused, Stopped };
enum class How { Seek, PlayFrom };

struct MoveCase {
    const char* name;
    Before before;
    How how;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

const MoveCase kMoves[] = {
    {"seek before the first play", Before::Fresh, How::Seek},
    {"seek while playing", Before::Playing, How::Seek},
    {"seek while paused", Before::Paused, How::Seek},
    {"seek once stopped", Before::Stopped, How::Seek},
    {"play from a point while playing", Before::Playing, How::PlayFrom},
    {"play from a point while paused", Before::Paused, How::PlayFrom},
};

DWORD_PTR mode_of(Before b) {
    switch (b) {
        case Before::Playing: return MCI_MODE_PLAY;
        case Before::Paused: return MCI_MODE_PAUSE;
        default: return MCI_MODE_STOP;
    }
}

// Brings the device into the mode, having played `played_ms` of it first where it has played.
void bring_into(MCIDEVICEID id, Before b, DWORD played_ms) {
    if (b == Before::Fresh) return;
    ASSERT_EQ(play(id), 0u);
    ASSERT_TRUE(eventually([&] { return status(id, MCI_STATUS_POSITION) >= played_ms; }));
    if (b == Before::Paused) {
        ASSERT_EQ(command(id, MCI_PAUSE), 0u);
    }
    if (b == Before::Stopped) {
        ASSERT_EQ(command(id, MCI_STOP), 0u);
    }
    ASSERT_EQ(status(id, MCI_STATUS_MODE), mode_of(b));
}

// Moves the device to `to_ms` as the case says, and has it play from
// there; the position it reports at once, in the mode it was in.
DWORD move_and_play(MCIDEVICEID id, const MoveCase& c, DWORD to_ms) {
    if (c.how == How::PlayFrom) {
        EXPECT_EQ(play_from(id, to_ms), 0u);
        EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
        return DWORD(status(id, MCI_STATUS_POSITION));
    }
    EXPECT_EQ(seek(id, to_ms), 0u);
    const DWORD at = DWORD(status(id, MCI_STATUS_POSITION));
    EXPECT_EQ(status(id, MCI_STATUS_MODE), mode_of(c.before)) << "the seek changed the mode";
    if (c.before != Before::Playing) {
        EXPECT_EQ(play(id), 0u);
    }
    return at;
}

// What a device plays, before and after it is moved, in order.
class MovedSink {
protected:
    void Prepare() {
        gst_init(nullptr, nullptr);
        sink_fd = open(dir.native("sink.raw").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        ASSERT_GE(sink_fd, 0);
        use_audio_sink(mono_float_append_sink(sink_fd, kRate));
    }
    ~MovedSink() {
        mciSendStringA("close all", nullptr, 0, nullptr);
        if (sink_fd >= 0) close(sink_fd);
    }

    // Opens `element`, brings it into the mode `c` says, moves it to `to_ms`
    // and plays it to its end; what reached the sink.
    std::vector<float> played_moved(const MoveCase& c, const char* type, const std::string& element, DWORD to_ms,
                                    DWORD& reported) {
        MCIDEVICEID id = 0;
        EXPECT_EQ(open_device(type, element, id), 0u);
        if (!id) return {};
        set_milliseconds(id);
        bring_into(id, c.before, 300);
        reported = move_and_play(id, c, to_ms);
        EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 30000)) << "never ends";
        command(id, MCI_CLOSE);
        return read_floats(dir.native("sink.raw"));
    }
    TempTree dir;
    int sink_fd = -1;
};

class SeekSound : public MovedSink, public ::testing::TestWithParam<MoveCase> {
protected:
    void SetUp() override { Prepare(); }
};

bool near(double f, double target) { return std::fabs(f - target) <= 0.03 * target; }

// The windows that follow the last one of which `before_seek` holds: where
// what played after the move begins (0 when nothing played before it).
size_t after_last(const std::vector<double>& windows, const std::function<bool(size_t)>& before_seek) {
    size_t start = 0;
    for (size_t w = 0; w < windows.size(); ++w)
        if (before_seek(w)) start = w + 1;
    return start;
}

// Ten seconds, the k-th at 200 + 100k Hz: 300 Hz to 1200 Hz.
double step_tone(int second) { return 200.0 + 100.0 * second; }

// sox's ten-second step tone in `encoding` (sox's output options), at `native`.
bool write_step_tone(const std::string& native, const std::vector<std::string>& encoding) {
    std::vector<std::string> argv{"sox", "-D", "-n", "-r", "44100", "-c", "1"};
    argv.insert(argv.end(), encoding.begin(), encoding.end());
    argv.push_back(native);
    for (int k = 1; k <= 10; ++k) {
        if (k > 1) argv.push_back(":");
        argv.insert(argv.end(), {"synth", "1", "sine", std::to_string(int(step_tone(k))), "vol", "0.5"});
    }
    return run_tool(argv).has_value();
}

// The step tone moved to 7.5 s during its first three seconds: the eighth
// second from 50 ms after the move until its end, 500 ms later, then the
// ninth, and on to the end; `tolerance_ms` for the position reported at once.
void expect_moved_to_seven_and_a_half(const std::vector<float>& played, DWORD reported, double tolerance_ms) {
    EXPECT_NEAR(double(reported), 7500.0, tolerance_ms) << "the position after the move";
    const std::vector<double> f = window_frequencies(played, kRate, kWindowMs);
    ASSERT_FALSE(f.empty()) << "nothing played";
    const size_t s = after_last(f, [&](size_t w) {
        return near(f[w], step_tone(1)) || near(f[w], step_tone(2)) || near(f[w], step_tone(3));
    });
    const size_t per_second = 1000 / kWindowMs;
    ASSERT_GE(f.size(), s + per_second * 2) << "too little after the move";
    for (size_t w = s + 50 / kWindowMs; w < s + 450 / kWindowMs; ++w)
        ASSERT_TRUE(near(f[w], step_tone(8))) << (w - s) * kWindowMs << " ms after the move: " << f[w] << " Hz";
    for (size_t w = s + 550 / kWindowMs; w < s + 950 / kWindowMs; ++w)
        ASSERT_TRUE(near(f[w], step_tone(9))) << (w - s) * kWindowMs << " ms after the move: " << f[w] << " Hz";
    EXPECT_NEAR(double(f.size() - s), 2.5 * per_second, 0.05 * per_second) << "played on to the end";
}

TEST_P(SeekSound, AWaveToneFromTheNewPointWithin50Ms) {
    ASSERT_TRUE(write_step_tone(dir.native("steps.wav"), {"-b", "16"})) << "sox wrote nothing";
    DWORD reported = 0;
    const std::vector<float> played = played_moved(GetParam(), "waveaudio", dir.windows("steps.wav"), 7500, reported);
    expect_moved_to_seven_and_a_half(played, reported, 20);
}

INSTANTIATE_TEST_SUITE_P(Moves, SeekSound, ::testing::ValuesIn(kMoves), CaseName());

constexpr int kOcarina = 79;  // nearly a sine
constexpr int kA4 = 69, kE6 = 88;
constexpr double kBentA4 = 440.0 * 1.12246;  // two semitones up, the whole default range
constexpr double kE6Hz = 1318.51;

// 960 ticks a second. Before the point (2 s): channel 0 takes the ocarina,
// a lower volume and a full bend up; channel 1 holds E6 until 2.5 s. After
// it, from 3 s, channel 0 sounds A4 for 1.5 s; the end at 5 s.
std::string chased_midi() {
    MidiTrack t;
    t.event(0, {0xC0, kOcarina}).event(0, {0xB0, 7, 64}).event(0, {0xE0, 0x7F, 0x7F});
    t.event(0, {0xC1, kOcarina}).event(0, {0x91, kE6, 100});
    t.event(2400, {0x81, kE6, 0}).event(480, {0x90, kA4, 100}).event(1440, {0x80, kA4, 0}).ends(480);
    return smf_file(0, 480, {t});
}

double rms_of(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// The level of `f` in 20 ms windows of `s`, on average: wide enough for a
// synthesizer's vibrato.
double windowed_level(const std::vector<float>& s, double f) {
    const size_t window = kRate / 50;
    double sum = 0;
    size_t n = 0;
    for (size_t at = 0; at + window <= s.size(); at += window, ++n)
        sum += tone_level({s.begin() + ptrdiff_t(at), s.begin() + ptrdiff_t(at + window)}, kRate, f);
    return n ? sum / double(n) : 0;
}

// The second and third harmonics of `f` against it: the instrument's colour.
std::pair<double, double> harmonics(const std::vector<float>& s, double f) {
    const double h1 = windowed_level(s, f);
    return {windowed_level(s, 2 * f) / h1, windowed_level(s, 3 * f) / h1};
}

// With each sound font a machine may have as its default.
class SeekMidiSound : public MovedSink, public ::testing::TestWithParam<std::tuple<MoveCase, SoundFont>> {
protected:
    void SetUp() override {
        Prepare();
        use_soundfont(std::get<SoundFont>(GetParam()));
        ASSERT_EQ(midiOutGetNumDevs(), 1u) << not_installed(std::get<SoundFont>(GetParam()));
        midiOutSetVolume(reinterpret_cast<HMIDIOUT>(MIDI_MAPPER), 0xFFFFFFFF);
    }
};

TEST_P(SeekMidiSound, AMidiFileChasesItsStateAndLeavesNoNoteOn) {
    write_file(dir.native("chased.mid"), chased_midi());
    // The reference: the file played from its start, A4 in the middle of its sounding.
    const std::string whole = dir.native("whole.wav");
    use_audio_sink(mono_float_sink(whole, kRate));
    const Played reference = play_through("sequencer", dir.windows("chased.mid"), whole);
    ASSERT_EQ(reference.open_error, 0u);
    ASSERT_TRUE(reference.ended) << "the reference never ended";
    const std::vector<float> ref_note = stretch(reference.samples, kRate, 3200, 4200);
    const std::vector<float> ref_e6 = stretch(reference.samples, kRate, 500, 2000);
    ASSERT_NEAR(fundamental_frequency(ref_note, kRate), kBentA4, kBentA4 * 0.02) << "the reference is not bent";
    const double e6_level = windowed_level(ref_e6, kE6Hz);
    ASSERT_GT(e6_level, 0.001) << "the reference has no E6";

    use_audio_sink(mono_float_append_sink(sink_fd, kRate));
    DWORD reported = 0;
    const std::vector<float> played =
        played_moved(std::get<MoveCase>(GetParam()), "sequencer", dir.windows("chased.mid"), 2000, reported);
    EXPECT_NEAR(double(reported), 2000.0, 20.0) << "the position after the move";
    const size_t window = kRate * kWindowMs / 1000;
    auto window_at = [&](size_t w) { return std::vector<float>(played.begin() + ptrdiff_t(w * window),
                                                               played.begin() + ptrdiff_t((w + 1) * window)); };
    const size_t windows = played.size() / window;
    // What played before the move holds E6; from where it stops, 1 s of
    // silence, then the bent A4 on the ocarina at the reference's volume.
    std::vector<double> e6(windows), level(windows);
    for (size_t w = 0; w < windows; ++w) {
        e6[w] = tone_level(window_at(w), kRate, kE6Hz);
        level[w] = rms_of(window_at(w));
    }
    // E6 ends with the window it was cut in, which may hold the last
    // milliseconds of it, too few to count at a tenth of its level.
    size_t s = after_last(e6, [&](size_t w) { return e6[w] > 0.1 * e6_level; });
    while (s < windows && e6[s] > 0.01 * e6_level) ++s;
    const double note_level = rms_of(ref_note);
    size_t onset = s;
    while (onset < windows && level[onset] < 0.1 * note_level) ++onset;
    ASSERT_LT(onset, windows) << "no note after the move";

    EXPECT_NEAR(double(onset - s) * kWindowMs, 1000.0, 60.0) << "the note after the move is not 1 s on";
    for (size_t w = s + 50 / kWindowMs; w + 30 / kWindowMs < onset; ++w)  // up to its attack
        ASSERT_LT(level[w], 0.02 * note_level) << (w - s) * kWindowMs << " ms after the move: a note hangs";

    const std::vector<float> note = stretch(played, kRate, double(onset) * kWindowMs + 200, double(onset) * kWindowMs + 1200);
    EXPECT_NEAR(fundamental_frequency(note, kRate), kBentA4, kBentA4 * 0.02) << "the bend was not chased";
    EXPECT_NEAR(rms_of(note) / note_level, 1.0, 0.2) << "the volume was not chased";
    const auto [h2, h3] = harmonics(note, kBentA4);
    const auto [ref_h2, ref_h3] = harmonics(ref_note, kBentA4);
    EXPECT_NEAR(h2, ref_h2, 0.3 * ref_h2 + 0.005) << "another instrument";
    EXPECT_NEAR(h3, ref_h3, 0.3 * ref_h3 + 0.005) << "another instrument";
    EXPECT_LT(windowed_level(note, kE6Hz), 0.05 * e6_level) << "E6 sounds on";
}

INSTANTIATE_TEST_SUITE_P(Moves, SeekMidiSound,
                         ::testing::Combine(::testing::ValuesIn(kMoves), ::testing::ValuesIn(kSoundFonts)), CaseName());

// Four seconds at 10 frames a second, 64 x 48, a grey a second brighter
// than the one before, with a tone; coded by ffmpeg as `codec` says.
bool write_grey_steps_avi(const std::string& path, const std::vector<std::string>& codec) {
    std::vector<std::string> argv{"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                                  "color=c=black:s=64x48:r=10:d=4,format=yuv420p,geq=lum='40+50*floor(T)':cb=128:cr=128",
                                  "-f", "lavfi", "-i", "sine=f=440:d=4"};
    argv.insert(argv.end(), codec.begin(), codec.end());
    argv.insert(argv.end(), {"-c:a", "pcm_s16le", path});
    return run_tool(argv).has_value();
}

struct VideoCase {
    const char* name;
    std::vector<std::string> codec;
    DWORD key_every_ms;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

const VideoCase kVideos[] = {
    {"MPEG-4 with a key frame a second", {"-c:v", "mpeg4", "-g", "10", "-bf", "0", "-q:v", "2"}, 1000},
    {"Motion JPEG, every frame a key", {"-c:v", "mjpeg", "-q:v", "3"}, 100},
};

// Devices whose sound is not listened to.
template <typename Case>
class Unheard : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        use_audio_sink("fakesink sync=true");
    }
    void TearDown() override { mciSendStringA("close all", nullptr, 0, nullptr); }
    TempTree dir;
};

class SeekVideo : public Unheard<VideoCase> {};

// A video moves to the key frame at or before the point, and its window,
// paused or stopped, shows the picture there as ffmpeg decodes it.
TEST_P(SeekVideo, ToTheKeyFrameAtOrBeforeThePointShownAtOnce) {
    const std::string file = dir.native("steps.avi");
    ASSERT_TRUE(write_grey_steps_avi(file, GetParam().codec)) << "ffmpeg wrote nothing";
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("avivideo", dir.windows("steps.avi"), id), 0u);
    set_milliseconds(id);
    HWND w = window_titled("steps.avi");
    ASSERT_NE(w, nullptr);
    auto shows_picture_at = [&](DWORD ms) {
        const std::optional<uint32_t> rgb = ffmpeg_pixel(file, ms / 1000.0, 32, 24);
        EXPECT_TRUE(rgb) << "ffmpeg decodes no picture at " << ms;
        return rgb && pump_until(w, [&] { return shows_colour(w, 32, 24, *rgb, 12); });
    };
    ASSERT_EQ(play(id), 0u);
    ASSERT_TRUE(shows_picture_at(0));
    const DWORD every = GetParam().key_every_ms;
    for (Before b : {Before::Paused, Before::Stopped}) {
        const DWORD to = b == Before::Paused ? 2550 : 1250;
        ASSERT_EQ(command(id, b == Before::Paused ? MCI_PAUSE : MCI_STOP), 0u);
        ASSERT_EQ(seek(id, to), 0u);
        const DWORD key = to - to % every;
        EXPECT_NEAR(double(status(id, MCI_STATUS_POSITION)), double(key), 1.0) << "moved to " << to;
        EXPECT_EQ(status(id, MCI_STATUS_MODE), mode_of(b));
        EXPECT_TRUE(shows_picture_at(key)) << "moved to " << to << " while " << (b == Before::Paused ? "paused" : "stopped");
    }
    ASSERT_EQ(play(id), 0u);
    EXPECT_TRUE(pump_until(w, [&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 100000));
}

INSTANTIATE_TEST_SUITE_P(Codecs, SeekVideo, ::testing::ValuesIn(kVideos), CaseName());

// Every kind reports the new point at once, in the mode it was in; a point
// at or past the length ends it there, and it can be moved and played again.
struct KindCase {
    const char* name;
    const char* type;
    const char* file;
    std::function<bool(const TempTree&, const std::string&)> write;
    double tolerance_ms;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

const KindCase kKinds[] = {
    {"wave", "waveaudio", "steps.wav",
     [](const TempTree&, const std::string& path) { return write_step_tone(path, {"-b", "16"}); }, 20},
    {"MIDI", "sequencer", "chased.mid",
     [](const TempTree&, const std::string& path) {
         write_file(path, chased_midi());
         return true;
     },
     20},
    {"video", "avivideo", "steps.avi",
     [](const TempTree&, const std::string& path) { return write_grey_steps_avi(path, {"-c:v", "mjpeg"}); }, 1},
};

class SeekKinds : public Unheard<KindCase> {};

TEST_P(SeekKinds, ThePositionIsTheNewOneAtOnceAndTheEndEndsIt) {
    const KindCase& c = GetParam();
    if (std::string(c.type) == "sequencer") {
        use_soundfont(kTimGM6mb);  // the sound is not listened to
        ASSERT_EQ(midiOutGetNumDevs(), 1u) << not_installed(kTimGM6mb);
    }
    ASSERT_TRUE(c.write(dir, dir.native(c.file))) << "the file could not be made";
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device(c.type, dir.windows(c.file), id), 0u);
    set_milliseconds(id);
    const DWORD length = DWORD(status(id, MCI_STATUS_LENGTH));
    auto expect_at = [&](double ms, DWORD_PTR mode, const char* after) {
        EXPECT_NEAR(double(status(id, MCI_STATUS_POSITION)), ms, c.tolerance_ms) << after;
        EXPECT_EQ(status(id, MCI_STATUS_MODE), mode) << after;
    };
    ASSERT_EQ(play(id), 0u);
    ASSERT_EQ(seek(id, 1000), 0u);
    expect_at(1000, MCI_MODE_PLAY, "a seek while playing");
    ASSERT_EQ(command(id, MCI_PAUSE), 0u);
    ASSERT_EQ(seek(id, 2000), 0u);
    expect_at(2000, MCI_MODE_PAUSE, "a seek while paused");
    ASSERT_EQ(seek(id, length + 500), 0u);
    expect_at(length, MCI_MODE_STOP, "a seek past the end");
    ASSERT_EQ(seek(id, 1500), 0u);
    expect_at(1500, MCI_MODE_STOP, "a seek back from the end");
    ASSERT_EQ(play(id), 0u);
    EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_POSITION) > 1600; })) << "does not play on";
    MCI_SEEK_PARMS none{};
    ASSERT_EQ(mciSendCommandA(id, MCI_SEEK, MCI_SEEK_TO_END, reinterpret_cast<DWORD_PTR>(&none)), 0u);
    expect_at(length, MCI_MODE_STOP, "a seek to the end");
    ASSERT_EQ(play_from(id, 500), 0u);
    expect_at(500, MCI_MODE_PLAY, "a play from a point after the end");
    ASSERT_EQ(mciSendCommandA(id, MCI_SEEK, MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&none)), 0u);
    expect_at(0, MCI_MODE_PLAY, "a seek to the start");
    EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 30000)) << "never ends";
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), DWORD_PTR(length));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeekKinds, ::testing::ValuesIn(kKinds), CaseName());

// Coded sound is moved by whole blocks and cut at the point: as accurate.
struct CodingCase {
    const char* name;
    std::vector<std::string> encoding;      // sox's
    std::vector<std::string> ffmpeg_codec;  // when given, ffmpeg codes sox's file again so
    bool stateless = true;  // each block decodes alone, so the samples after a move are ffmpeg's own
};
void PrintTo(const CodingCase& c, std::ostream* os) { *os << c.name; }

const CodingCase kCodings[] = {
    {"float", {"-e", "floating-point", "-b", "32"}},
    {"8-bit", {"-b", "8"}},
    {"A-law", {"-e", "a-law"}},
    {"mu-law", {"-e", "u-law"}},
    {"IMA ADPCM", {"-e", "ima-adpcm"}},
    {"MS ADPCM", {"-e", "ms-adpcm"}},
    {"GSM", {"-e", "gsm-full-rate", "-r", "8000"}, {}, false},
    {"MP3", {"-b", "16"}, {"-c:a", "libmp3lame", "-b:a", "128k"}, false},
};

class SeekCoding : public ::testing::TestWithParam<CodingCase> {
protected:
    // The step tone as the case codes it, at steps.wav.
    void write_file() {
        const CodingCase& c = GetParam();
        ASSERT_TRUE(write_step_tone(c.ffmpeg_codec.empty() ? file : dir.native("pcm.wav"), c.encoding))
            << "sox wrote nothing";
        if (c.ffmpeg_codec.empty()) return;
        std::vector<std::string> argv{"ffmpeg", "-v", "error", "-nostdin", "-y", "-i", dir.native("pcm.wav")};
        argv.insert(argv.end(), c.ffmpeg_codec.begin(), c.ffmpeg_codec.end());
        argv.insert(argv.end(), {"-f", "wav", file});
        ASSERT_TRUE(run_tool(argv)) << "ffmpeg wrote nothing";
    }
    // Plays 300 ms, moves to 7.5 s and plays on to the end into `sink`,
    // which appends to sink.raw; what arrived, and the position told at once.
    std::vector<float> play_moved(const std::function<std::string(int)>& sink, DWORD& reported) {
        gst_init(nullptr, nullptr);
        const int fd = open(dir.native("sink.raw").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0);
        use_audio_sink(sink(fd));
        MCIDEVICEID id = 0;
        EXPECT_EQ(open_device("waveaudio", dir.windows("steps.wav"), id), 0u);
        set_milliseconds(id);
        bring_into(id, Before::Playing, 300);
        EXPECT_EQ(seek(id, 7500), 0u);
        reported = DWORD(status(id, MCI_STATUS_POSITION));
        EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 30000));
        command(id, MCI_CLOSE);
        close(fd);
        return read_floats(dir.native("sink.raw"));
    }
    TempTree dir;
    const std::string file = dir.native("steps.wav");
};

TEST_P(SeekCoding, AsAccurateAsSamples) {
    write_file();
    DWORD reported = 0;
    const std::vector<float> played = play_moved([](int fd) { return mono_float_append_sink(fd, kRate); }, reported);
    expect_moved_to_seven_and_a_half(played, reported, 50);
}

// What plays from the point on is what ffmpeg decodes there, sample for
// sample, but for the file's last block, which decoders end each their own way
// (MS ADPCM's padding, 4084 samples a block here).
constexpr size_t kLastBlock = 4096;

TEST_P(SeekCoding, FromThePointTheSamplesAreFfmpegs) {
    if (!GetParam().stateless) GTEST_SKIP() << "its decoder carries state from block to block";
    write_file();
    const std::optional<std::vector<float>> reference = ffmpeg_decode_float(file);
    ASSERT_TRUE(reference) << "ffmpeg refuses the file";
    DWORD reported = 0;
    const std::vector<float> played = play_moved(float_append_sink, reported);
    const size_t point = size_t(44100) * 7500 / 1000;
    ASSERT_GT(reference->size(), point);
    const size_t after = reference->size() - point;
    // The rest of the file ends what played, and all before it is the file's
    // start: the move went to the point, no sample early or late.
    ASSERT_GE(played.size(), after) << "less than the rest of the file played";
    const size_t start = played.size() - after;
    ASSERT_GT(start, 0u) << "nothing played before the move";
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-6f; };
    for (size_t i = 0; i < start; ++i)
        ASSERT_TRUE(same(played[i], (*reference)[i])) << "before the move, sample " << i << " of " << start;
    size_t differ = 0, first = after;
    float most = 0;
    for (size_t i = 0; i + kLastBlock < after; ++i) {
        if (same(played[start + i], (*reference)[point + i])) continue;
        const float d = std::fabs(played[start + i] - (*reference)[point + i]);
        ++differ;
        first = std::min(first, i);
        most = std::max(most, d);
    }
    EXPECT_EQ(differ, 0u) << "samples after the point that differ from ffmpeg's, of " << after << "; the first "
                          << first << " samples after it, by up to " << most;
}

INSTANTIATE_TEST_SUITE_P(Codings, SeekCoding, ::testing::ValuesIn(kCodings), CaseName());

}  // namespace
