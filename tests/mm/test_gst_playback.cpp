// Real files through the GStreamer engine, played into a file sink.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/mm/engine.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"
#include "tests/support/case_name.h"
#include "tests/support/soundfonts.h"

namespace {

using namespace orv::testing;

// Plays generated wave, MIDI and AVI files through MCI and compares what reaches the output with
// what went in, by bytes, level or length. SetUp sends the sound into out.wav in the test's own
// tree. Most tests then write an input, open it with open_ok and hand the id to play_out, which
// plays, waits for the stop, closes and reads out.wav back. The close must come before the read,
// and anything asked of the device before that close. Volumes are not tied to one device, so SetUp
// puts them back to full.
class GstPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        use_audio_sink("wavenc ! filesink location=" + dir.native("out.wav"));
        // The low word is the left channel and the high word the right. Full scale on both leaves
        // samples unscaled, which the byte-for-byte comparisons rely on.
        waveOutSetVolume(nullptr, 0xFFFFFFFF);
        midiOutSetVolume(reinterpret_cast<HMIDIOUT>(MIDI_MAPPER), 0xFFFFFFFF);
    }
    // Closes what a test left open when a failed ASSERT ended it before play_out, while dir still
    // exists.
    void TearDown() override { mciSendStringA("close all", nullptr, 0, nullptr); }

    // Switches the device to milliseconds, because the tests compare lengths and positions in that
    // unit. A failed open is recorded but does not end the test, and the id is returned all the
    // same.
    MCIDEVICEID open_ok(const char* type, const std::string& name) {
        MCIDEVICEID id = 0;
        MCIERROR e = open_device(type, dir.windows(name), id);
        EXPECT_EQ(e, 0u) << error_text(e);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(set_milliseconds(id), 0u);
        return id;
    }
    // Plays to the end and returns what reached the sink.
    WrittenWave play_out(MCIDEVICEID id) {
        // The command returns while the sound still runs, so the end is found by polling the mode.
        EXPECT_EQ(play(id), 0u);
        EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }));
        EXPECT_EQ(command(id, MCI_CLOSE), 0u);  // the sink finishes its file
        return read_wave(dir.native("out.wav"));
    }

    TempTree dir;
};

// The length counts frames, not bytes: one s24_stereo frame takes six bytes.
struct WaveCase {
    const char* name;
    WaveFormat format;
    size_t frames;
};
// GoogleTest finds this overload by its name and argument type and prints the case's name in place
// of its raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class WaveFormats : public GstPlayback, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveFormats, ExactLengthAndEverySampleReachesTheSink) {
    const WaveCase& c = GetParam();
    // Noise makes a lost, repeated or shifted block show up as a difference, which a constant
    // signal would hide.
    std::string data = noise_data(c.format, c.frames);
    write_file(dir.native("in.wav"), wave_bytes(c.format, data));

    MCIDEVICEID id = open_ok("waveaudio", "IN.WAV");  // names are found case-insensitively
    // Whole milliseconds, rounded down: u8_mono has 12007 frames at 8000 per second, 1500.875 ms,
    // so 1500 is expected.
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), c.frames * 1000 / c.format.rate);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 0u);

    WrittenWave out = play_out(id);
    EXPECT_EQ(out.format.channels, c.format.channels);
    EXPECT_EQ(out.format.rate, c.format.rate);
    EXPECT_EQ(out.format.bits, c.format.bits);
    EXPECT_EQ(out.data.size(), data.size());
    // Compared inside EXPECT_TRUE so that a failure prints a short message and not both blocks of
    // samples.
    EXPECT_TRUE(out.data == data) << "samples differ";
}

// Tag 1 is integer PCM and 3 is IEEE float. Lengths such as 12007 or 56445 frames are no round
// number of buffers, so a short last buffer that got lost would be noticed.
INSTANTIATE_TEST_SUITE_P(, WaveFormats,
                         ::testing::Values(WaveCase{"u8_mono", {1, 1, 8000, 8}, 8000 * 3 / 2 + 7},
                                           WaveCase{"s16_stereo", {1, 2, 44100, 16}, 44100 + 12345},
                                           WaveCase{"s24_stereo", {1, 2, 48000, 24}, 48000 / 3},
                                           WaveCase{"f32_mono", {3, 1, 22050, 32}, 22050 * 2 + 1}),
                         orv::testing::CaseName());

// The engine prepared on a thread of its own, as for a file named on the
// command line, while this thread opens and plays: every sample reaches the
// sink, through the sink opened ahead and through the one made after it.
TEST_F(GstPlayback, WavePlaysInFullWhileAndAfterTheEnginePreparesOnAnotherThread) {
    const WaveFormat f{1, 2, 22050, 16};
    const std::string data = noise_data(f, 22050 / 2 + 3);
    write_file(dir.native("in.wav"), wave_bytes(f, data));
    // Not joined before the next line on purpose: preparing and opening are meant to overlap.
    std::thread early([] { orv::mm::gstreamer_engine().prepare({orv::mm::DeviceKind::Wave}); });
    WrittenWave during = play_out(open_ok("waveaudio", "in.wav"));
    // From here on preparation is finished, so the two plays below meet whatever it left ready.
    early.join();
    // The list is built from left to right before the loop body runs. Each play reads out.wav into
    // memory before the next one overwrites it, so the three results stay separate.
    for (const WrittenWave& out : {during, play_out(open_ok("waveaudio", "in.wav")),
                                   play_out(open_ok("waveaudio", "in.wav"))}) {
        EXPECT_EQ(out.format.rate, f.rate);
        EXPECT_TRUE(out.data == data) << "samples differ";
    }
}

TEST_F(GstPlayback, AmplitudeFollowsTheWaveVolumePerChannel) {
    const WaveFormat f{1, 2, 8000, 16};
    write_file(dir.native("c.wav"), wave_bytes(f, constant_stereo16(20000, -12000, 4000)));
    // Set before the device exists, so an open must pick up the volume already in force.
    waveOutSetVolume(nullptr, 0x40008000);  // left at level 8 of 15, half; right a quarter
    WrittenWave out = play_out(open_ok("waveaudio", "c.wav"));
    // 4000 frames of two 16-bit samples. ASSERT, because the loop below reads in steps of four
    // bytes.
    ASSERT_EQ(out.data.size(), 4000u * 4);
    for (size_t i = 0; i < out.data.size(); i += 4) {
        ASSERT_NEAR(int16_t(get16(out.data, i)), 10000, 1) << i;
        // 0x4000 of 0xFFFF is a quarter, so -12000 becomes -3000. The tolerance of 1 is for
        // rounding, and the cast brings back the sign.
        ASSERT_NEAR(int16_t(get16(out.data, i + 2)), -3000, 1) << i;
    }
}

TEST_F(GstPlayback, VolumeChangesReachADeviceThatPlays) {
    const WaveFormat f{1, 2, 8000, 16};
    const size_t frames = 8000 * 2;
    write_file(dir.native("c.wav"), wave_bytes(f, constant_stereo16(16000, 16000, frames)));
    // sync=true keeps the sink to the clock. Without it both seconds could be written before the
    // volume changes.
    use_audio_sink("wavenc ! filesink sync=true location=" + dir.native("out.wav"));
    MCIDEVICEID id = open_ok("waveaudio", "c.wav");
    ASSERT_EQ(play(id), 0u);
    ASSERT_TRUE(eventually([&] { return status(id, MCI_STATUS_POSITION) >= 500; }));
    waveOutSetVolume(nullptr, 0x20002000);
    // play_out sends a second play to a device that is already playing; it must simply run on to
    // the end with nothing lost or repeated, which the size below checks.
    WrittenWave out = play_out(id);
    ASSERT_EQ(out.data.size(), frames * 4);
    EXPECT_EQ(int16_t(get16(out.data, 0)), 16000);
    // The last frame starts four bytes before the end. 16000 * 0x2000 / 0xFFFF gives 2000, against
    // the full 16000 in the first frame.
    EXPECT_NEAR(int16_t(get16(out.data, out.data.size() - 4)), 16000 * 0x2000 / 0xFFFF, 1);
}

TEST_F(GstPlayback, MidiVolumeLeavesWaveDevicesAlone) {
    const WaveFormat f{1, 2, 8000, 16};
    write_file(dir.native("c.wav"), wave_bytes(f, constant_stereo16(8000, 8000, 800)));
    // If this reached the wave device, 8000 would come out as about 500.
    midiOutSetVolume(reinterpret_cast<HMIDIOUT>(MIDI_MAPPER), 0x10001000);
    WrittenWave out = play_out(open_ok("waveaudio", "c.wav"));
    ASSERT_EQ(out.data.size(), 800u * 4);
    EXPECT_EQ(int16_t(get16(out.data, 0)), 8000);
}

// Takes the data as 16-bit samples with the channels run together, and leaves out an odd last
// byte. No data gives 0, so an empty recording fails the loudness checks and does not divide by
// zero.
double rms16(const WrittenWave& w) {
    double sum = 0;
    size_t n = w.data.size() / 2;
    for (size_t i = 0; i + 2 <= w.data.size(); i += 2) sum += std::pow(double(int16_t(get16(w.data, i))), 2);
    return n ? std::sqrt(sum / double(n)) : 0;
}

// With each sound font a machine may have as its default.
class GstMidiPlayback : public GstPlayback, public ::testing::WithParamInterface<SoundFont> {};

TEST_P(GstMidiPlayback, MidiLengthCountsTheTempoChangeAndSoundComesOut) {
    use_soundfont(GetParam());
    ASSERT_EQ(midiOutGetNumDevs(), 1u) << not_installed(GetParam());
    midiOutSetVolume(reinterpret_cast<HMIDIOUT>(MIDI_MAPPER), 0xFFFFFFFF);
    write_file(dir.native("tune.mid"), midi_with_tempo_change());
    // The conversion fixes the sample format, since rms16 and the byte count below work on 16-bit
    // samples only.
    use_audio_sink("audioconvert ! audio/x-raw,format=S16LE ! wavenc ! filesink location=" + dir.native("out.wav"));
    MCIDEVICEID id = open_ok("sequencer", "tune.mid");
    // Asked before play_out, which closes the device.
    DWORD_PTR length = status(id, MCI_STATUS_LENGTH);
    EXPECT_LT(length, 1400u);  // 1500 ms at the first tempo throughout
    WrittenWave out = play_out(id);
    // Guards the division below against a recording with no usable header.
    ASSERT_GT(out.format.rate, 0u);
    // The length GStreamer reports is the time it renders.
    const double rendered_ms = 1000.0 * double(out.data.size()) / (4.0 * out.format.rate);
    // The 4.0 stands for two channels of two bytes: at a rate of 44100, one second is 176400
    // bytes.
    EXPECT_NEAR(double(length), rendered_ms, 25.0);
    EXPECT_GT(rms16(out), 100.0) << "silence";
}

// Runs the test once per font in the list; a font that is not installed fails the device count
// check by name.
INSTANTIATE_TEST_SUITE_P(SoundFonts, GstMidiPlayback, ::testing::ValuesIn(kSoundFonts), CaseName());

TEST_F(GstPlayback, VideoLengthAndItsSound) {
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFFFF0000, 2));
    use_audio_sink("audioconvert ! audio/x-raw,format=S16LE ! wavenc ! filesink location=" + dir.native("out.wav"));
    MCIDEVICEID id = open_ok("avivideo", "clip.avi");
    DWORD_PTR length = status(id, MCI_STATUS_LENGTH);
    EXPECT_GE(length, 1990u);
    EXPECT_LE(length, 2010u);
    WrittenWave out = play_out(id);
    // Two seconds at 44100 samples of two bytes are 176400 bytes; the margin of 4410 bytes is 50
    // ms.
    EXPECT_NEAR(double(out.data.size()), 2.0 * 44100 * 2, 44100 * 2 * 0.05);
    EXPECT_GT(rms16(out), 1000.0);
}

// The engine made ready for one kind on a thread of its own, as for a file
// queued, while this thread opens and plays another kind or the same: the
// output opened ahead for one kind's streams is taken by that kind only, and
// every kind plays in full, also once what was made ready is let go of.
TEST_F(GstPlayback, EveryKindPlaysInFullWhateverKindTheEngineWasMadeReadyFor) {
    using orv::mm::DeviceKind;
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFFFF0000, 1));
    const WaveFormat f{1, 2, 22050, 16};
    const std::string data = noise_data(f, 22050 / 2 + 3);
    write_file(dir.native("in.wav"), wave_bytes(f, data));
    use_audio_sink("audioconvert ! audio/x-raw,format=S16LE ! wavenc ! filesink location=" + dir.native("out.wav"));
    // The clip's sound is judged by size and loudness, within 5 percent of the 88200 bytes of one
    // second, while the wave below must match byte for byte.
    auto video_in_full = [&] {
        const WrittenWave out = play_out(open_ok("avivideo", "clip.avi"));
        return std::abs(double(out.data.size()) - 44100.0 * 2) < 44100 * 2 * 0.05 && rms16(out) > 1000.0;
    };
    // The wave is 16-bit already, so the converter in the sink leaves its bytes as they are.
    auto wave_in_full = [&] { return play_out(open_ok("waveaudio", "in.wav")).data == data; };
    orv::mm::Engine& engine = orv::mm::gstreamer_engine();
    const orv::mm::UpcomingFile clip{DeviceKind::Video, dir.windows("clip.avi"), dir.native("clip.avi")};
    const orv::mm::UpcomingFile wave{DeviceKind::Wave, dir.windows("in.wav"), dir.native("in.wav")};
    // Two kinds made ready by two kinds played give four combinations, with three plays in each.
    for (const orv::mm::UpcomingFile& ready : {clip, wave}) {
        for (bool video : {true, false}) {
            SCOPED_TRACE(std::string(ready.kind == DeviceKind::Video ? "made ready for video" : "made ready for wave") +
                         (video ? ", video played" : ", wave played"));
            std::thread early([&] { engine.prepare(ready); });
            // EXPECT and not ASSERT: leaving the test here would destroy a thread that was not
            // joined, which ends the whole program.
            EXPECT_TRUE(video ? video_in_full() : wave_in_full()) << "while making ready";
            // Joined first, so that the next prepare starts alone and is complete before its play.
            early.join();
            engine.prepare(ready);
            EXPECT_TRUE(video ? video_in_full() : wave_in_full()) << "after making ready";
            // Prepared afresh, since the play before may have used up what was ready and left
            // nothing to let go of.
            engine.prepare(ready);
            engine.release_prepared();
            EXPECT_TRUE(video ? video_in_full() : wave_in_full()) << "after letting go";
        }
    }
}

TEST_F(GstPlayback, PositionRunsWhilePlayingAndStandsWhilePaused) {
    // 480000 bytes are thirty seconds, far more than the test takes, so the end cannot come in
    // between.
    write_file(dir.native("long.wav"), wave_bytes({1, 1, 8000, 16}, std::string(8000 * 2 * 30, '\0')));
    // A fakesink does not wait for the clock by itself; without sync the position would run
    // straight to the end.
    use_audio_sink("fakesink sync=true");
    MCIDEVICEID id = open_ok("waveaudio", "long.wav");
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 30000u);

    ASSERT_EQ(play(id), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
    EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_POSITION) >= 200; }));

    ASSERT_EQ(command(id, MCI_PAUSE), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PAUSE));
    DWORD_PTR paused_at = status(id, MCI_STATUS_POSITION);
    EXPECT_GE(paused_at, 200u);
    EXPECT_LT(paused_at, 30000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Exactly equal, not merely near: a paused position must not creep.
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), paused_at);

    ASSERT_EQ(play(id), 0u);  // resumes where it paused
    EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_POSITION) >= paused_at + 200; }));

    ASSERT_EQ(command(id, MCI_STOP), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
    DWORD_PTR stopped_at = status(id, MCI_STATUS_POSITION);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), stopped_at);
    EXPECT_EQ(command(id, MCI_CLOSE), 0u);
}

TEST_F(GstPlayback, TheEndGivesTheStoppedModeAtTheFullLength) {
    // 2000 bytes of 8-bit mono at 8000 per second are 250 ms, and 0x80 is silence in unsigned
    // samples.
    write_file(dir.native("short.wav"), wave_bytes({1, 1, 8000, 8}, std::string(2000, '\x80')));
    MCIDEVICEID id = open_ok("waveaudio", "short.wav");
    ASSERT_EQ(play(id), 0u);
    EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }));
    // The position must be the full length, not the place of the last poll or the last buffer's
    // start.
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 250u);
    EXPECT_EQ(play(id), 0u);  // from the end: nothing more to play
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
}

}  // namespace
