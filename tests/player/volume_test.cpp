// The fifteen volume levels, the marker, which output takes the level, and
// the wave output left at the middle when the program ends.
#include <gtest/gtest.h>

#include "player/app/app.h"
#include "player/playback/playback.h"
#include "player_fixture.h"
#include "tests/support/case_name.h"

using orv::testing::Harness;
using orv::testing::HarnessOptions;
using orv::testing::ScriptedMedia;
using player_test::PlayerInTree;

namespace {

// Drives the volume buttons and checks three things that must agree: the level in player.dwVolume,
// the marker's rectangle, and what the wave and MIDI outputs report. A level holds the same 16-bit
// value for both channels, starts at 0x8000 and moves by 0x1000 a step. Player fields are read
// through h.call on the program thread, while the two output readers ask the media functions
// directly. Tests that script the outputs do so before starting the player, since start-up already
// sets the wave level.
DWORD WaveVolume() {
    DWORD v = 0;
    waveOutGetVolume((HWAVEOUT)0, &v);
    return v;
}

DWORD MidiVolume() {
    DWORD v = 0;
    midiOutGetVolume((HMIDIOUT)(UINT_PTR)MIDI_MAPPER, &v);
    return v;
}

class Volume : public PlayerInTree {
public:
    DWORD Level() const { return h.call([] { return player.dwVolume; }); }
    RECT Marker() const { return h.call([] { return player.rcVolMarker; }); }
    // Call after Start, since the parent window is found through hwndFiles. Setting the type and
    // running InitVolume share one call, so no message is handled between them.
    void UseMidi() {
        h.call([] {
            player.nFileType = FT_MIDI;
            InitVolume(GetParent(player.hwndFiles), FT_MIDI);
        });
    }
};

// Seven steps up take 0x8000 to 0xF000 and the marker from 194 to 222, four pixels a step. An
// eighth would reach 0x10000, past 16 bits, so a box opens and nothing moves. Fourteen steps down
// then end at 0x1000 and 166.
TEST_F(Volume, SevenStepsEachWayThenTheLimitBoxes) {
    Start();
    EXPECT_EQ(Level(), 0x80008000u);
    EXPECT_EQ(WaveVolume(), 0x80008000u);
    for (int i = 0; i < 7; ++i) Command(IDC_VOLUP);
    EXPECT_EQ(Level(), 0xF000F000u);
    EXPECT_EQ(WaveVolume(), 0xF000F000u);
    EXPECT_EQ(Marker().left, 194 + 7 * 4);
    Command(IDC_VOLUP);
    ASSERT_EQ(OpenBox(), "Volume: Maximum volume reached");
    h.dismiss_box();
    EXPECT_EQ(Level(), 0xF000F000u);
    EXPECT_EQ(Marker().left, 222);
    for (int i = 0; i < 14; ++i) Command(IDC_VOLDOWN);
    EXPECT_EQ(Level(), 0x10001000u);
    EXPECT_EQ(WaveVolume(), 0x10001000u);
    EXPECT_EQ(Marker().left, 166);
    Command(IDC_VOLDOWN);
    ASSERT_EQ(OpenBox(), "Volume: Minimum volume reached");
    h.dismiss_box();
    EXPECT_EQ(Level(), 0x10001000u);
    EXPECT_EQ(Marker().right, 170);
}

TEST_F(Volume, TheMarkerIsDrawnWhereItStandsAndOnlyTheStripIsRedrawn) {
    Start();
    RECT m = Marker();
    EXPECT_EQ(m.left, 194);
    EXPECT_EQ(m.top, 168);
    EXPECT_EQ(m.right, 198);
    EXPECT_EQ(m.bottom, 172);
    RECT strip = h.call([] { return player.rcVolume; });
    EXPECT_EQ(strip.left, 164);
    EXPECT_EQ(strip.top, 166);
    EXPECT_EQ(strip.right, 229);
    EXPECT_EQ(strip.bottom, 172);
    const COLORREF green = RGB(0, 255, 0);
    // x 196 lies inside the marker's 194 to 198. One step moves it to 198 to 202, so 196 turns to
    // background and 200 turns green.
    EXPECT_EQ(h.color(h.main_window(), 196, 170), green);
    h.click(h.control(IDC_VOLUP));
    EXPECT_EQ(h.color(h.main_window(), 196, 170), RGB(192, 192, 192));
    EXPECT_EQ(h.color(h.main_window(), 200, 170), green);
}

struct StepCase {
    int cx, step;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.cx; }

class MarkerStep : public ::testing::TestWithParam<StepCase> {};

// The step is truncated: 0.7 * 7 is 4.9 and gives 4, 0.7 * 8 is 5.6 and gives 5.
TEST_P(MarkerStep, IsSevenTenthsOfACharacter) {
    ScriptedMedia::use();
    Harness h(HarnessOptions{GetParam().cx, 16});
    h.start_winmain();
    LONG start = h.call([] { return player.rcVolMarker.left; });
    // The marker is four pixels wide and centred 28 characters from the left, hence the 2.
    EXPECT_EQ(start, 28 * GetParam().cx - 2);
    h.call([] { SendMessageA(GetParent(player.hwndFiles), WM_COMMAND, IDC_VOLUP, 0); });
    EXPECT_EQ(h.call([] { return player.rcVolMarker.left; }) - start, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Widths, MarkerStep, ::testing::Values(StepCase{7, 4}, StepCase{8, 5}, StepCase{10, 7}),
                         orv::testing::CaseName());

struct ScaleCase {
    int scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "scale" << c.scale; }

class MarkerAtScale : public ::testing::TestWithParam<ScaleCase> {};

// Four pixels square at scale 1, every side scaled, after a step as at the start.
TEST_P(MarkerAtScale, IsFourBordersSquare) {
    const int s = GetParam().scale;
    ScriptedMedia::use();
    Harness h(HarnessOptions{7 * s, 16 * s, s});
    h.start_winmain();
    for (bool stepped : {false, true}) {
        RECT m = h.call([] { return player.rcVolMarker; });
        EXPECT_EQ(m.right - m.left, 4 * s) << "stepped " << stepped;
        EXPECT_EQ(m.bottom - m.top, 4 * s) << "stepped " << stepped;
        // The sum of the edges is twice the centre, which avoids halving. At scale 2 it is 784,
        // then 802 after a step of int(9.8) = 9.
        EXPECT_EQ(m.left + m.right, 2 * 28 * 7 * s + (stepped ? 2 * int(0.7 * 7 * s) : 0));
        int green = 0;
        // The scan reaches two pixels past each side, so a marker drawn too large is counted too.
        for (LONG y = m.top - 2; y < m.bottom + 2; ++y)
            for (LONG x = m.left - 2; x < m.right + 2; ++x) green += h.color(h.main_window(), int(x), int(y)) == RGB(0, 255, 0);
        EXPECT_EQ(green, 16 * s * s) << "stepped " << stepped;
        h.call([] { SendMessageA(GetParent(player.hwndFiles), WM_COMMAND, IDC_VOLUP, 0); });
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, MarkerAtScale, ::testing::Values(ScaleCase{1}, ScaleCase{2}, ScaleCase{3}),
                         orv::testing::CaseName());

TEST_F(Volume, MidiStepsLeaveTheWaveOutputAloneWhenTheMapperHasVolumeControl) {
    ScriptedMedia::set_outputs(true, true, true);
    Start();
    UseMidi();
    Command(IDC_VOLUP);
    EXPECT_EQ(MidiVolume(), 0x90009000u);
    EXPECT_EQ(WaveVolume(), 0x80008000u);
}

TEST_F(Volume, MidiStepsAlsoSetTheWaveOutputWhenTheMapperHasNone) {
    ScriptedMedia::set_outputs(true, true, false);
    Start();
    UseMidi();
    EXPECT_TRUE(h.open_boxes().empty()) << "no box for the mapper";
    Command(IDC_VOLDOWN);
    EXPECT_EQ(MidiVolume(), 0x70007000u);
    EXPECT_EQ(WaveVolume(), 0x70007000u);
}

TEST_F(Volume, WithoutWaveVolumeControlTheBoxComesBeforeTheWindowShows) {
    ScriptedMedia::set_outputs(false, true, true);
    tree.use_as_root();
    h.start_winmain();
    ASSERT_EQ(OpenBox(), "WaveAudio Error: Cannot set waveaudio output volume.");
    EXPECT_FALSE(h.open_boxes().back().owner_visible);
    h.dismiss_box();
    // Even when the output cannot take the level, the player keeps the middle level and marker.
    EXPECT_EQ(Level(), 0x80008000u);
    EXPECT_EQ(Marker().left, 194);
}

TEST_F(Volume, TheWaveOutputIsLeftAtTheMiddleWhenTheProgramEnds) {
    ScriptedMedia::set_outputs(true, true, true);
    Start();
    UseMidi();
    for (int i = 0; i < 3; ++i) Command(IDC_VOLUP);
    h.call([] {
        // Only the type changes here, without InitVolume, so the level stays at the 0xB000 reached
        // on MIDI and the next step sends 0xC000 to the wave output.
        player.nFileType = FT_WAVE;
        SendMessageA(GetParent(player.hwndFiles), WM_COMMAND, IDC_VOLUP, 0);
    });
    EXPECT_EQ(WaveVolume(), 0xC000C000u);
    h.click(h.control(IDC_EXIT));
    ASSERT_TRUE(h.finished());
    EXPECT_EQ(h.exit_code(), 0);
    EXPECT_EQ(WaveVolume(), 0x80008000u);
    EXPECT_EQ(MidiVolume(), 0xB000B000u) << "the MIDI output keeps its level";
}

}  // namespace
