// Controls at their places in character units, and the start-up state.
#include <gtest/gtest.h>

#include <vector>

#include "player/app/app.h"
#include "player_fixture.h"
#include "tests/support/case_name.h"

using orv::testing::Harness;
using orv::testing::HarnessOptions;

namespace {

// The window is named by a pointer to member, so a table row can be written before any window
// exists and is read through `player` once the program has started. Place and size are pixels.
struct Placed {
    const char* name;
    HWND PlayerState::*field;
    int x, y, width, height;
};

// ASSERT_NE leaves only this function when the window is missing, so the caller's loop goes on to
// the next row. A RECT holds edges, hence the subtractions for width and height.
void ExpectAt(const Harness& h, const Placed& p) {
    HWND w = player.*(p.field);
    ASSERT_NE(w, nullptr) << p.name;
    RECT r = h.placement(w);
    EXPECT_EQ(r.left, p.x) << p.name;
    EXPECT_EQ(r.top, p.y) << p.name;
    EXPECT_EQ(r.right - r.left, p.width) << p.name;
    EXPECT_EQ(r.bottom - r.top, p.height) << p.name;
}

// GetWindowTextA cuts a text to 63 characters and the closing zero, which is ample for the button
// labels compared here.
std::string Text(HWND w) {
    char buf[64];
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

}  // namespace

// A rectangle the player keeps for painting.
struct Area {
    const char* name;
    // Areas are compared edge by edge, so the expected values are right and bottom, not width and
    // height as in Placed.
    RECT PlayerState::*field;
    RECT expected;
};

struct LayoutCase {
    const char* name;
    int cx, cy;  // the system font's units
    std::vector<Placed> placed;
    std::vector<Area> areas;
};
// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<LayoutCase> {};

// The units must reach the harness before start_winmain, because the player lays its window out
// while starting. Failures carry the name of the control or rectangle, as one test checks a whole
// table.
TEST_P(Placement, ControlsAndRectanglesFollowTheUnits) {
    const LayoutCase& c = GetParam();
    Harness h(HarnessOptions{c.cx, c.cy});
    h.start_winmain();
    for (const Placed& p : c.placed) ExpectAt(h, p);
    for (const Area& a : c.areas) {
        const RECT r = player.*(a.field);
        EXPECT_EQ(r.left, a.expected.left) << a.name;
        EXPECT_EQ(r.top, a.expected.top) << a.name;
        EXPECT_EQ(r.right, a.expected.right) << a.name;
        EXPECT_EQ(r.bottom, a.expected.bottom) << a.name;
    }
}

// Places scale with the units: Play starts 2 units in, 14 at width 7 and 30 at width 15, and is 8
// wide, 56 and 120. Fractions show in the second case: a height of 1.5 x 25 = 37.5 gives 37. The
// volume marker is 4 by 4 pixels in both cases, and rcBar is empty because nothing has played.
INSTANTIATE_TEST_SUITE_P(
    Metrics, Placement,
    ::testing::Values(
        LayoutCase{"7x16", 7, 16,
                   {{"Play", &PlayerState::hwndPlay, 14, 190, 56, 24},       {"Pause", &PlayerState::hwndPause, 84, 190, 56, 24},
                    {"Skip", &PlayerState::hwndSkip, 168, 190, 56, 24},      {"Stop", &PlayerState::hwndStop, 252, 190, 56, 24},
                    {"Exit", &PlayerState::hwndExit, 322, 190, 56, 24},      {">>", &PlayerState::hwndAdd, 154, 48, 35, 24},
                    {"<<", &PlayerState::hwndRemove, 203, 48, 35, 24},       {"Add All", &PlayerState::hwndAddAll, 154, 80, 84, 24},
                    {"vol <<", &PlayerState::hwndVolDown, 154, 128, 35, 24}, {"vol >>", &PlayerState::hwndVolUp, 203, 128, 35, 24},
                    {"browser", &PlayerState::hwndFiles, 14, 32, 126, 160},  {"queue", &PlayerState::hwndQueue, 252, 32, 126, 160}},
                   {{"rcNowPlaying", &PlayerState::rcNowPlaying, {98, 224, 350, 256}},
                    {"rcVolMarker", &PlayerState::rcVolMarker, {194, 168, 198, 172}},
                    {"rcVolume", &PlayerState::rcVolume, {164, 166, 229, 172}},
                    {"rcProgress", &PlayerState::rcProgress, {91, 260, 304, 270}},
                    {"rcLength", &PlayerState::rcLength, {322, 256, 392, 272}},
                    {"rcBar", &PlayerState::rcBar, {0, 0, 0, 0}}}},
        LayoutCase{"15x25", 15, 25,
                   {{"Play", &PlayerState::hwndPlay, 30, 297, 120, 37},      {"Pause", &PlayerState::hwndPause, 180, 297, 120, 37},
                    {"Skip", &PlayerState::hwndSkip, 360, 297, 120, 37},     {"Stop", &PlayerState::hwndStop, 540, 297, 120, 37},
                    {"Exit", &PlayerState::hwndExit, 690, 297, 120, 37},     {">>", &PlayerState::hwndAdd, 330, 75, 75, 37},
                    {"<<", &PlayerState::hwndRemove, 435, 75, 75, 37},       {"Add All", &PlayerState::hwndAddAll, 330, 125, 180, 37},
                    {"vol <<", &PlayerState::hwndVolDown, 330, 200, 75, 37}, {"vol >>", &PlayerState::hwndVolUp, 435, 200, 75, 37},
                    {"browser", &PlayerState::hwndFiles, 30, 50, 270, 250},  {"queue", &PlayerState::hwndQueue, 540, 50, 270, 250}},
                   {{"rcNowPlaying", &PlayerState::rcNowPlaying, {210, 350, 750, 400}},
                    {"rcVolMarker", &PlayerState::rcVolMarker, {418, 262, 422, 266}},
                    {"rcVolume", &PlayerState::rcVolume, {352, 260, 491, 270}},  // trunc(32.8 x 15) is 491
                    {"rcProgress", &PlayerState::rcProgress, {195, 407, 652, 422}},
                    {"rcLength", &PlayerState::rcLength, {690, 400, 840, 425}},
                    {"rcBar", &PlayerState::rcBar, {0, 0, 0, 0}}}}),
    orv::testing::CaseName());

TEST(Layout, ControlsCarryTheirTextsIdsAndStyles) {
    Harness h;
    h.start_winmain();
    struct Control {
        HWND PlayerState::*field;
        const char* text;
        int id;
        bool enabled;
    };
    // In creation order; the ids of the last three are not in that order.
    const Control controls[] = {
        {&PlayerState::hwndPlay, "&Play", IDC_PLAY, false},      {&PlayerState::hwndPause, "Pa&use", IDC_PAUSE, false},
        {&PlayerState::hwndSkip, "S&kip", IDC_SKIP, false},      {&PlayerState::hwndStop, "&Stop", IDC_STOP, false},
        {&PlayerState::hwndExit, "E&xit", IDC_EXIT, true},       {&PlayerState::hwndAdd, ">>", IDC_ADD, true},
        {&PlayerState::hwndRemove, "<<", IDC_REMOVE, false},     {&PlayerState::hwndAddAll, "&Add All >", IDC_ADDALL, true},
        {&PlayerState::hwndVolDown, "<<", IDC_VOLDOWN, true},    {&PlayerState::hwndVolUp, ">>", IDC_VOLUP, true},
    };
    HWND main = h.main_window();
    std::vector<HWND> children = h.children(main);
    // The loop below indexes this list, so a wrong count has to end the test here. Ten buttons
    // come first, then the two lists.
    ASSERT_EQ(children.size(), 12u);
    for (size_t i = 0; i < 10; ++i) {
        HWND w = player.*(controls[i].field);
        // Comparing handles by index pins the creation order, which the Tab order follows.
        EXPECT_EQ(children[i], w);
        EXPECT_EQ(Text(w), controls[i].text);
        EXPECT_EQ(GetWindowLongA(w, GWL_ID), controls[i].id);
        // The queue is empty at the start, so the buttons that act on an entry or on playback are
        // disabled.
        EXPECT_EQ(IsWindowEnabled(w) != 0, controls[i].enabled) << controls[i].text;
        EXPECT_NE(GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP, 0) << controls[i].text;
    }
    EXPECT_EQ(GetWindowLongA(player.hwndFiles, GWL_ID), IDC_FILES);
    EXPECT_EQ(GetWindowLongA(player.hwndQueue, GWL_ID), IDC_QUEUE);
    EXPECT_NE(GetWindowLongA(player.hwndFiles, GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_NE(GetWindowLongA(player.hwndQueue, GWL_STYLE) & WS_TABSTOP, 0);
    // The browser sorts its entries; the queue must not, since its order is the playing order.
    EXPECT_NE(GetWindowLongA(player.hwndFiles, GWL_STYLE) & LBS_SORT, 0);
    EXPECT_EQ(GetWindowLongA(player.hwndQueue, GWL_STYLE) & LBS_SORT, 0);
    EXPECT_EQ(GetFocus(), player.hwndAdd);
    EXPECT_NE(player.lpfnFilesProc, nullptr);
    EXPECT_NE(player.lpfnQueueProc, nullptr);
    // The window procedure now in place differs from the saved one, which shows that the browser
    // list is subclassed.
    EXPECT_NE((WNDPROC)GetWindowLongA(player.hwndFiles, GWL_WNDPROC), player.lpfnFilesProc);
}

// Focus starts on Add. Forward, Tab passes over the disabled Remove to Add All, and after the
// queue it wraps past Play, Pause, Skip and Stop, all disabled, to Exit. Seven steps return to
// Add, so the backward round starts from the same place.
TEST(Keyboard, TabAndShiftTabCycleTheEnabledButtonsAndTheListsInCreationOrder) {
    Harness h;
    h.start_winmain();
    const std::vector<HWND> forward = {player.hwndAddAll, player.hwndVolDown, player.hwndVolUp, player.hwndFiles,
                                       player.hwndQueue,  player.hwndExit,    player.hwndAdd};
    for (HWND expected : forward) {
        h.key(VK_TAB);
        EXPECT_EQ(GetFocus(), expected) << Text(expected);
    }
    const std::vector<HWND> backward = {player.hwndExit,   player.hwndQueue,  player.hwndFiles, player.hwndVolUp,
                                        player.hwndVolDown, player.hwndAddAll, player.hwndAdd};
    for (HWND expected : backward) {
        h.key(VK_TAB, true);
        EXPECT_EQ(GetFocus(), expected) << Text(expected);
    }
}

TEST(Keyboard, EscapeDoesNothing) {
    Harness h;
    h.start_winmain();
    player_test::Snapshot before = h.call([] { return player_test::snapshot(); });
    // Commands from the start-up are dropped, so the count below is Escape's alone.
    h.clear_commands();
    h.key(VK_ESCAPE);
    ASSERT_EQ(h.commands().size(), 1u);
    EXPECT_EQ(h.commands()[0].id, IDCANCEL);
    // A handler that looked at the notification code without the id would take LBN_DBLCLK for a
    // double click in a list.
    EXPECT_NE(h.commands()[0].code, (UINT)LBN_DBLCLK);
    EXPECT_TRUE(h.call([] { return player_test::snapshot(); }) == before);
    EXPECT_FALSE(h.finished());
}
