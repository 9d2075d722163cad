// The player's entry, main window, size limits and command routing.
#include <gtest/gtest.h>

#include "player/app/app.h"
#include "player_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/window_rect.h"

using orv::testing::Harness;
using orv::testing::HarnessOptions;
using orv::testing::window_rect;

// Starts the player through its entry point under a Harness and checks what follows: the main
// window's size, title, menu and first state, and how commands, timers, accelerator keys and the
// exit button are handled. Each test builds its own Harness and calls start_winmain first, because
// the window handles in the global player state are read only after that. Messages, timers and
// focus changes go through h.call, which runs them on the program thread. The tests of ignored
// input compare a snapshot taken before with one taken after.
struct MetricsCase {
    int cx, cy;
    int width, height;
};
// CaseName builds the test name from this text, so the 7 by 16 case runs as 7x16. Two cases
// printing alike would clash.
void PrintTo(const MetricsCase& c, std::ostream* os) { *os << c.cx << "x" << c.cy; }

class WindowSize : public ::testing::TestWithParam<MetricsCase> {};

// The 15 by 25 case tells truncation from rounding: 57.3 * 15 is 859.5 and 20.5 * 25 is 512.5, yet
// the window must be 859 by 512.
TEST_P(WindowSize, UnitsMeasuredOnceAndWindowPinned) {
    MetricsCase c = GetParam();
    Harness h(HarnessOptions{c.cx, c.cy});
    h.start_winmain();
    HWND main = h.main_window();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(player.cxChar, c.cx);
    EXPECT_EQ(player.cyChar, c.cy);
    EXPECT_EQ(player.fNeedMetrics, 0);
    EXPECT_EQ(player.cxWindow, c.width);
    EXPECT_EQ(player.cyWindow, c.height);
    RECT r = window_rect(h, main);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);

    // Later size queries keep the same limits.
    MINMAXINFO mmi{};
    // Equal minimum and maximum track sizes are what stop the user from resizing the window. The
    // structure starts zeroed, so the values checked below come from the handling of this message.
    h.call([&] { SendMessageA(main, WM_GETMINMAXINFO, 0, (LPARAM)&mmi); });
    EXPECT_EQ(mmi.ptMinTrackSize.x, c.width);
    EXPECT_EQ(mmi.ptMaxTrackSize.x, c.width);
    EXPECT_EQ(mmi.ptMinTrackSize.y, c.height);
    EXPECT_EQ(mmi.ptMaxTrackSize.y, c.height);
    EXPECT_EQ(mmi.ptMaxPosition.x, 100);
    EXPECT_EQ(mmi.ptMaxSize.y, c.height);
}

// trunc(57.3 * cx) and trunc(20.5 * cy), the products in double precision.
INSTANTIATE_TEST_SUITE_P(Metrics, WindowSize,
                         ::testing::Values(MetricsCase{7, 16, 401, 328}, MetricsCase{15, 25, 859, 512},
                                           MetricsCase{10, 20, 573, 410}, MetricsCase{8, 18, 458, 369},
                                           MetricsCase{9, 17, 515, 348}),
                         orv::testing::CaseName());

TEST(MainWindow, TitleMenuAndInitialState) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(h.native_title(main), "Orvelline");
    EXPECT_EQ((HINSTANCE)GetWindowLongA(main, GWL_HINSTANCE), player.hInst);
    EXPECT_NE(player.hMenu, nullptr);
    EXPECT_EQ(GetMenu(main), player.hMenu);
    EXPECT_NE(player.hAccel, nullptr);
    EXPECT_EQ(GetMenuState(player.hMenu, IDM_WAVE, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
    EXPECT_EQ(GetMenuState(player.hMenu, IDM_VIDEO, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // GetMenuState returns -1, every bit set, for an item that does not exist, so this line and
    // the one above also fail when the item is missing.
    EXPECT_EQ(GetMenuState(player.hMenu, 0, MF_BYPOSITION) & MF_POPUP, 0u);  // "&Parameters" on the bar
    EXPECT_NE(GetMenuState(player.hMenu, 2, MF_BYPOSITION) & MF_HELP, 0u);  // "&Help" right-justified

    EXPECT_STREQ(player.szNowPlaying, "No file selected");
    EXPECT_STREQ(player.szCurrentName, "No file selected");
    EXPECT_STREQ(player.szWaveInfo, "No wave file currently selected");
    EXPECT_STREQ(player.szLength, "");
    EXPECT_EQ(player.nFileType, FT_WAVE);
    EXPECT_EQ(player.fPlaying, 0);
    EXPECT_EQ(player.wDeviceID, 0u);
    RECT zero{};
    EXPECT_EQ(std::memcmp(&player.rcBar, &zero, sizeof zero), 0);
}

TEST(MainWindow, CloseBoxRunsOnDestroyAndEndsWithZero) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    // A timer tied to a window has to be set by the thread that owns the window. Both are left
    // running so that the close happens with ticks still due.
    h.call([main] {
        SetTimer(main, TIMER_PROGRESS, 1000, NULL);
        SetTimer(main, TIMER_TITLE, 2000, NULL);
    });
    h.close(main);
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(h.exit_code(), 0);
    // Starting from 0 means a failed read cannot pass for the middle level, which is 0x8000 in
    // each 16-bit channel.
    DWORD volume = 0;
    waveOutGetVolume((HWAVEOUT)0, &volume);
    EXPECT_EQ(volume, 0x80008000u);
}

TEST(CommandRouting, UnroutedIdentifiersAndListNotificationsDoNothing) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    // One snapshot serves the whole loop: a change made by any message would remain and fail the
    // comparison right after it.
    player_test::Snapshot before = h.call([] { return player_test::snapshot(); });
    struct Sent {
        int id;
        UINT code;
        HWND control;
    };
    const Sent sent[] = {
        {0, 0, NULL},     {100, 0, NULL},  {111, 0, NULL}, {150, 0, NULL}, {200, 0, NULL},
        {207, 0, NULL},   {300, 0, NULL},  {0xFFFF, 0, NULL},
        {IDC_FILES, LBN_SELCHANGE, player.hwndFiles}, {IDC_QUEUE, LBN_SELCHANGE, player.hwndQueue},
        {IDC_FILES, 5, player.hwndFiles},
    };
    for (const Sent& s : sent) {
        h.call([&] { SendMessageA(main, WM_COMMAND, MAKEWPARAM(s.id, s.code), (LPARAM)s.control); });
        EXPECT_TRUE(h.call([] { return player_test::snapshot(); }) == before) << "id " << s.id;
    }
}

TEST(CommandRouting, TimerIdentifiersOtherThanTheTwoDoNothing) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    player_test::Snapshot before = h.call([] { return player_test::snapshot(); });
    for (UINT id : {0u, 3u, 99u}) h.call([&] { SendMessageA(main, WM_TIMER, id, 0); });
    EXPECT_TRUE(h.call([] { return player_test::snapshot(); }) == before);
}

TEST(CommandRouting, TitleTimerRestoresTheTitleAndStops) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    h.call([main] {
        SetWindowTextA(main, "c:\\x\\peek.wav");
        SetTimer(main, TIMER_TITLE, 2000, NULL);
    });
    h.advance(2000);
    EXPECT_EQ(h.native_title(main), "Orvelline");
    int turns_idle = 0;
    // KillTimer returns nonzero when it finds the timer, so 0 shows it was already gone.
    h.call([&] { turns_idle = KillTimer(main, TIMER_TITLE); });
    EXPECT_EQ(turns_idle, 0);  // the tick killed it
}

TEST(Accelerators, F1AndCtrlAReachOnCommandWhicheverControlHasFocus) {
    Harness h;
    h.start_winmain();
    for (HWND focus : {player.hwndAdd, player.hwndFiles, player.hwndExit}) {
        // Clearing here makes the count of 2 below belong to this focus alone.
        h.clear_commands();
        h.call([focus] { SetFocus(focus); });
        h.key(VK_F1);
        h.key('A', false, true);
        h.dismiss_box();
        ASSERT_EQ(h.commands().size(), 2u);
        EXPECT_EQ(h.commands()[0].id, IDM_CONTENTS);
        EXPECT_EQ(h.commands()[1].id, IDM_ABOUT);
        // An accelerator's WM_COMMAND carries no control handle, whichever control has the focus.
        EXPECT_EQ(h.commands()[1].control, (HWND)NULL);
    }
}

// Exit destroys the window from inside the button's own click handling.
enum class ExitWay { Mouse, Space, Mnemonic };

class ExitButton : public ::testing::TestWithParam<ExitWay> {};

TEST_P(ExitButton, EndsTheProgramWithZero) {
    Harness h;
    h.start_winmain();
    switch (GetParam()) {
    case ExitWay::Mouse: h.click(player.hwndExit); break;
    case ExitWay::Space:
        // Space presses a button only while it has the focus; the mnemonic below needs no focus on
        // it.
        h.call([] { SetFocus(player.hwndExit); });
        h.key(VK_SPACE);
        break;
    case ExitWay::Mnemonic: h.key('X', false, false, true); break;
    }
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(h.exit_code(), 0);
}

void PrintTo(ExitWay way, std::ostream* os) {
    // Indexed by the enum's value, so the order must follow ExitWay.
    static const char* const kNames[] = {"Mouse", "Space", "Mnemonic"};
    *os << kNames[int(way)];
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitButton, ::testing::Values(ExitWay::Mouse, ExitWay::Space, ExitWay::Mnemonic),
                         orv::testing::CaseName());
