// The engine reached as the player reaches it: its module is opened at the
// first media command, not before.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"
#include "tests/support/soundfonts.h"

namespace {

using namespace orv::testing;

bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

TEST(EngineModule, OpensAtTheFirstMediaCommand) {
    use_audio_sink("fakesink");
    TempTree dir;
    write_file(dir.native("a.wav"), wave_bytes({1, 2, 8000, 16}, std::string(32000, '\0')));
    EXPECT_FALSE(mapped("orvelline-gst.so"));

    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("waveaudio", dir.windows("a.wav"), id), 0u);
    EXPECT_TRUE(mapped("orvelline-gst.so"));
    ASSERT_EQ(set_milliseconds(id), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 1000u);
    EXPECT_EQ(command(id, MCI_CLOSE), 0u);
}

// The synthesizer and the sixty-odd libraries it brings are not loaded for
// a wave file, only at the first MIDI device, which then plays.
TEST(EngineModule, OpensTheSynthesizerOnlyForMidi) {
    use_audio_sink("fakesink sync=true");
    use_soundfont(kTimGM6mb);
    TempTree dir;
    write_file(dir.native("a.wav"), wave_bytes({1, 2, 8000, 16}, std::string(32000, '\0')));
    write_file(dir.native("song.mid"), midi_with_tempo_change());

    MCIDEVICEID wave = 0;
    ASSERT_EQ(open_device("waveaudio", dir.windows("a.wav"), wave), 0u);
    ASSERT_EQ(play(wave), 0u);
    EXPECT_EQ(status(wave, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
    EXPECT_EQ(command(wave, MCI_CLOSE), 0u);
    EXPECT_FALSE(mapped("orvelline-synth.so"));
    EXPECT_FALSE(mapped("libfluidsynth"));

    MCIDEVICEID midi = 0;
    ASSERT_EQ(open_device("sequencer", dir.windows("song.mid"), midi), 0u);
    EXPECT_TRUE(mapped("orvelline-synth.so"));
    ASSERT_EQ(set_milliseconds(midi), 0u);
    EXPECT_EQ(status(midi, MCI_STATUS_LENGTH), 1000u);
    ASSERT_EQ(play(midi), 0u);
    EXPECT_EQ(status(midi, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
    EXPECT_EQ(command(midi, MCI_CLOSE), 0u);
}

// Turning to MIDI files asks for the MIDI output: the synthesizer is made
// then, off the caller's thread, and the first MIDI device takes it.
TEST(EngineModule, MakesTheSynthesizerWhenMidiIsChosen) {
    use_audio_sink("fakesink sync=true");
    TempTree dir;
    write_file(dir.native("song.mid"), midi_with_tempo_change());
    WAVEOUTCAPSA caps{};
    waveOutGetDevCapsA(0, &caps, sizeof caps);
    EXPECT_FALSE(mapped("libfluidsynth"));
    if (midiOutGetNumDevs() == 0) GTEST_SKIP() << "no synthesizer";
    EXPECT_TRUE(eventually([] { return mapped("libfluidsynth"); }, 10000));

    MCIDEVICEID midi = 0;
    ASSERT_EQ(open_device("sequencer", dir.windows("song.mid"), midi), 0u);
    ASSERT_EQ(play(midi), 0u);
    EXPECT_EQ(status(midi, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
    EXPECT_EQ(command(midi, MCI_CLOSE), 0u);
}

}  // namespace
