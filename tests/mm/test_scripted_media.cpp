// The scripted engine that the player's scenario tests use.
#include <gtest/gtest.h>

#include "platform/display/clock.h"
#include "platform/testing/scripted_media.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"

namespace {

using namespace orv::testing;

// Puts a virtual clock and the scripted engine in place before each test, so that time moves only
// when a test calls clock.set and no sound is decoded.
class Scripted : public ::testing::Test {
protected:
    void SetUp() override {
        orv::display::use_clock(&clock);
        ScriptedMedia::use();
        // The file has to exist, as an absent one is refused at the open, but its bytes are no
        // wave: an open that succeeds shows that the content is not read as sound.
        write_file(dir.native("song.wav"), "not decoded");
    }
    void TearDown() override {
        // Devices are closed first, while the engine and the clock they run on are still in place.
        mciSendStringA("close all", nullptr, 0, nullptr);
        ScriptedMedia::release();
        // The clock is a member of the fixture and is gone after the test, so the pointer to it
        // must not stay set.
        orv::display::use_clock(nullptr);
    }
    orv::display::VirtualClock clock;
    TempTree dir;
};

TEST_F(Scripted, PositionsFollowTheClock) {
    ScriptedMedia::set_length(dir.windows("song.wav"), 2500);
    MCIDEVICEID id = 0;
    // Opened in capitals though the length was set in lower case: the script finds the file
    // whatever the case.
    ASSERT_EQ(open_device("waveaudio", dir.windows("SONG.WAV"), id), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 2500u);
    // Time that passes before the play does not count. The play starts at 1000, so 1700 gives
    // position 700.
    clock.set(1000);
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 0u);
    ASSERT_EQ(play(id), 0u);
    clock.set(1700);
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 700u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
    command(id, MCI_PAUSE);
    // The 3300 ms spent paused leave the position at 700.
    clock.set(5000);
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 700u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PAUSE));
    play(id);
    // Resumed at 5000 with 2500 - 700 = 1800 ms left, the item ends at 6800; 6799 is the last
    // millisecond of play.
    clock.set(6799);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
    clock.set(6800);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 2500u);
}

// A length that was an estimate: the position runs on past it until the
// device stops.
TEST_F(Scripted, AnOverrunPlaysOnPastTheLengthReported) {
    ScriptedMedia::set_length(dir.windows("song.wav"), 2000);
    // The true end is 2000 + 1500 = 3500 ms. Played from 1000, the item is past its reported
    // length at 4000 and stops at 4500. The two calls name the same file, one by its Windows path
    // and one by its native path.
    ScriptedMedia::set_overrun(dir.native("song.wav"), 1500);
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("waveaudio", dir.windows("song.wav"), id), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 2000u);
    clock.set(1000);
    ASSERT_EQ(play(id), 0u);
    clock.set(4000);
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 3000u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
    clock.set(4500);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), 3500u);
}

TEST_F(Scripted, FailuresPerFileAndStep) {
    write_file(dir.native("other.wav"), "x");
    ScriptedMedia::fail(dir.native("song.wav"), MediaStep::Length, MCIERR_DEVICE_NOT_READY);
    ScriptedMedia::fail(dir.windows("song.wav"), MediaStep::Play, MCIERR_HARDWARE);
    ScriptedMedia::fail(dir.windows("other.wav"), MediaStep::Open, MCIERR_INVALID_FILE);
    // A second failure on a file whose open already fails: the open's own error is the one
    // returned.
    ScriptedMedia::fail(dir.windows("other.wav"), MediaStep::TimeFormat, MCIERR_BAD_TIME_FORMAT);

    MCIDEVICEID id = 0;
    EXPECT_EQ(open_device("waveaudio", dir.windows("other.wav"), id), MCIERR_INVALID_FILE);
    ASSERT_EQ(open_device("waveaudio", dir.windows("song.wav"), id), 0u);
    // Succeeds, since the time format failure was set for the other file only.
    EXPECT_EQ(set_milliseconds(id), 0u);
    DWORD_PTR v = 0;
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH, v), MCIERR_DEVICE_NOT_READY);
    EXPECT_EQ(play(id), MCIERR_HARDWARE);
    EXPECT_EQ(open_device("waveaudio", dir.windows("absent.wav"), id), MCIERR_FILE_NOT_FOUND);
    // The two are other.wav, counted though its open was refused, and song.wav.
    EXPECT_EQ(ScriptedMedia::opened().size(), 2u);  // the missing file never reached the engine
}

TEST_F(Scripted, OutputsAndVolumes) {
    ScriptedMedia::set_outputs(false, false, false);
    WAVEOUTCAPSA wc{};
    MIDIOUTCAPSA mc{};
    waveOutGetDevCapsA(0, &wc, sizeof wc);
    EXPECT_EQ(wc.dwSupport & WAVECAPS_VOLUME, 0u);
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    MCIDEVICEID id = 0;
    // Without a MIDI output the sequencer is refused at the open, though the file is there.
    EXPECT_EQ(open_device("sequencer", dir.windows("song.wav"), id), MCIERR_SEQ_NOMIDIPRESENT);

    ScriptedMedia::set_outputs(true, true, true);
    EXPECT_EQ(midiOutGetNumDevs(), 1u);
    EXPECT_EQ(midiOutGetDevCapsA(MIDI_MAPPER, &mc, sizeof mc), 0u);
    EXPECT_NE(mc.dwSupport & MIDICAPS_VOLUME, 0u);

    // Both volumes are set before any device is open, so the streams below must take them up at
    // their open. Each half of the value is one channel.
    waveOutSetVolume(nullptr, 0x80008000);
    midiOutSetVolume(reinterpret_cast<HMIDIOUT>(MIDI_MAPPER), 0x30003000);
    MCIDEVICEID wave = 0, midi = 0;
    ASSERT_EQ(open_device("waveaudio", dir.windows("song.wav"), wave), 0u);
    ASSERT_EQ(open_device("sequencer", dir.windows("song.wav"), midi), 0u);
    auto streams = ScriptedMedia::open_streams();
    // Streams are listed in the order of their opening: the wave device first, then the sequencer.
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].volume, 0x80008000u);
    EXPECT_EQ(streams[1].volume, 0x30003000u);
    waveOutSetVolume(nullptr, 0xF000F000);  // reaches the open wave device only
    streams = ScriptedMedia::open_streams();
    EXPECT_EQ(streams[0].volume, 0xF000F000u);
    EXPECT_EQ(streams[1].volume, 0x30003000u);
    DWORD v = 0;
    EXPECT_EQ(waveOutGetVolume(nullptr, &v), 0u);
    EXPECT_EQ(v, 0xF000F000u);
    // 7 is no handle that an open gave out, so the call is refused.
    EXPECT_EQ(waveOutSetVolume(reinterpret_cast<HWAVEOUT>(7), 0), UINT(MMSYSERR_INVALHANDLE));
}

}  // namespace
