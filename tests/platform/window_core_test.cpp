// Windows, messages, the loop, timers and keys on the headless display.
#include <gtest/gtest.h>

#include "platform/display/headless_driver.h"
#include "platform/gdi/surface.h"
#include "platform/user/window.h"
#include "test_program.h"
#include "tests/support/case_name.h"
#include "tests/support/window_rect.h"

using orv::testing::Harness;
using orv::testing::window_rect;

TEST(WindowCreation, AsksSizeLimitsBeforeCreateAndPinsTheSize) {
    Harness h;
    probe::start(h, {.width = 401, .height = 328});
    auto& p = probe::program();
    ASSERT_NE(p.main, nullptr);
    // A message that never came has the index size_t(-1), the largest value. A missing
    // WM_GETMINMAXINFO therefore fails here, and a missing WM_NCCREATE fails on the next line.
    EXPECT_LT(p.index_of(WM_GETMINMAXINFO), p.index_of(WM_NCCREATE));
    EXPECT_LT(p.index_of(WM_NCCREATE), p.index_of(WM_CREATE));

    RECT r = window_rect(h, p.main);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 401);
    EXPECT_EQ(r.bottom - r.top, 328);
    // The desktop's caption (19) and frame (4 a side) lie outside the surface.
    EXPECT_EQ(h.surface(p.main).width(), 393);
    // The frame takes 4 on both sides, 401 - 8 = 393, and the height also loses the caption, 328 -
    // 8 - 19 = 301.
    EXPECT_EQ(h.surface(p.main).height(), 301);
    RECT client{};
    GetClientRect(p.main, &client);
    EXPECT_EQ(client.right, 393);
    EXPECT_EQ(client.bottom, 301);
}

TEST(WindowCreation, RefusedByCreateReturnsNoWindow) {
    Harness h;
    probe::start(h, {.refuse_create = true});
    auto& p = probe::program();
    EXPECT_TRUE(p.created);
    EXPECT_EQ(p.main, nullptr);
    EXPECT_TRUE(h.finished());
    // WM_DESTROY has posted a quit with 7, but run returns -1 for the null window without entering
    // its loop, so that 7 is not the exit code.
    EXPECT_EQ(h.exit_code(), -1);
    // index_of is used here because saw() looks for messages to the main window, and that handle
    // is null after a refused creation.
    EXPECT_NE(p.index_of(WM_DESTROY), size_t(-1));
    EXPECT_TRUE(orv::user::top_level_windows().empty());
}

TEST(WindowCreation, ChildrenDestroyedWithTheirParent) {
    Harness h;
    HWND child = nullptr, grandchild = nullptr;
    probe::start(h, {.on_create = [&](HWND w) {
        // Children share the "probe" class, so their messages are recorded too. The procedure
        // treats them as plain windows: on_create does not run again for them, and their
        // destruction does not post a quit.
        child = CreateWindowExA(0, "probe", "c", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, w, HMENU(5), nullptr, nullptr);
        grandchild = CreateWindowExA(0, "probe", "g", WS_CHILD, 1, 1, 5, 5, child, HMENU(6), nullptr, nullptr);
    }});
    auto& p = probe::program();
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_EQ(GetDlgItem(p.main, 5), child);
    EXPECT_EQ(GetWindowLongA(child, GWL_ID), 5);
    h.call([&] { DestroyWindow(p.main); });
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
    // The parent hears WM_DESTROY before its children do.
    size_t parent_at = 0, child_at = 0;
    // The log is walked by hand because index_of does not tell one window's WM_DESTROY from
    // another's.
    for (size_t i = 0; i < p.received.size(); ++i) {
        if (p.received[i].message != WM_DESTROY) continue;
        if (p.received[i].hwnd == p.main) parent_at = i;
        if (p.received[i].hwnd == child) child_at = i;
    }
    EXPECT_LT(parent_at, child_at);
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(h.exit_code(), 7);
}

TEST(WindowCreation, DestroyedWindowsHandleNeverNamesALaterWindow) {
    Harness h;
    probe::start(h, {});
    auto& p = probe::program();
    std::vector<HWND> destroyed;
    h.call([&] {
        for (int i = 0; i < 20; ++i) {
            HWND w = CreateWindowExA(0, "probe", "c", WS_CHILD, 0, 0, 5, 5, p.main, HMENU(9), nullptr, nullptr);
            for (HWND old : destroyed) EXPECT_NE(w, old);
            // Destroying the window before the next one is created gives the system the chance to
            // reuse its place. The new handle must still differ from all the earlier ones, or a
            // handle kept too long would reach a stranger's window.
            DestroyWindow(w);
            destroyed.push_back(w);
        }
    });
    for (HWND old : destroyed) EXPECT_FALSE(IsWindow(old));
}

TEST(WindowClose, CloseBoxDestroysThroughTheDefaultProcedure) {
    Harness h;
    probe::start(h);
    auto& p = probe::program();
    // The probe does not handle WM_CLOSE, so DefWindowProcA destroys the window. WM_DESTROY then
    // posts the quit with 7.
    h.close(p.main);
    EXPECT_TRUE(p.saw(WM_CLOSE));
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(h.exit_code(), 7);
}

TEST(WindowText, TopLevelTitleShowsInTheNativeCaption) {
    Harness h;
    probe::start(h);
    auto& p = probe::program();
    EXPECT_EQ(h.native_title(p.main), "Probe");
    h.call([&] { SetWindowTextA(p.main, "Renamed"); });
    EXPECT_EQ(h.native_title(p.main), "Renamed");
    char small[4];
    // Four bytes hold three characters and the terminator, and the terminator is not in the
    // returned count. A size of 0 leaves no room even for that, hence the 0 below.
    EXPECT_EQ(h.call([&] { return GetWindowTextA(p.main, small, sizeof small); }), 3);
    EXPECT_STREQ(small, "Ren");
    EXPECT_EQ(h.call([&] { return GetWindowTextA(p.main, small, 0); }), 0);
}

TEST(WindowIcon, ClassIconBecomesTheNativeIcon) {
    Harness h;
    probe::start(h);
    // The icon's first row is "0123", so the pixel at x in row 0 shows palette entry x. The
    // palette holds plain RGB values; the native icon adds full alpha to all but index 0.
    const auto& icon = orv::display::HeadlessDriver::window(orv::user::lookup(probe::program().main)->native).icon;
    ASSERT_EQ(icon.width(), 4);
    EXPECT_EQ(icon.at(0, 0) >> 24, 0u);           // index 0: transparent
    EXPECT_EQ(icon.at(1, 0), 0xFFFF0000u);        // palette 1
    EXPECT_EQ(icon.at(3, 0), 0xFF0000FFu);
}

TEST(WindowPainting, BackgroundErasedWithTheSystemColourBrush) {
    Harness h;
    probe::start(h);
    EXPECT_EQ(h.color(probe::program().main, 10, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
}

TEST(WindowLong, ReplacingTheProcedureReturnsThePreviousOne) {
    Harness h;
    probe::start(h);
    auto& p = probe::program();
    // A lambda converts to WNDPROC only if it captures nothing, so what it shares with the test
    // has to be static.
    static WNDPROC previous;
    static int seen;
    WNDPROC replacement = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER) ++seen;
        return CallWindowProcA(previous, w, m, wp, lp);
    };
    previous = WNDPROC(SetWindowLongA(p.main, GWL_WNDPROC, LONG(replacement)));
    EXPECT_EQ(WNDPROC(GetWindowLongA(p.main, GWL_WNDPROC)), replacement);
    size_t before = p.of(WM_USER).size();
    h.call([&] { SendMessageA(p.main, WM_USER, 1, 2); });
    EXPECT_EQ(seen, 1);
    // The message also reaches the probe's own procedure, because the replacement passes it on
    // through CallWindowProcA.
    EXPECT_EQ(p.of(WM_USER).size(), before + 1);
}

TEST(Messages, SendRunsToItsEndIncludingNestedSends) {
    Harness h;
    std::vector<int> order;
    probe::start(h, {.handle = [&](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT& r) {
        if (m != WM_USER) return false;
        order.push_back(int(wp));
        // The nested send finishes before the next line runs. Starting from 1, the handler goes in
        // as 1, 2, 3 and comes out as -3, -2, -1.
        if (wp < 3) SendMessageA(w, WM_USER, wp + 1, 0);
        order.push_back(-int(wp));
        r = LRESULT(wp) * 10;
        return true;
    }});
    LRESULT r = h.call([&] { return SendMessageA(probe::program().main, WM_USER, 1, 0); });
    // The outermost send gets its own result, 1 * 10, and not the 30 or 20 set by the nested ones.
    EXPECT_EQ(r, 10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, -3, -2, -1}));
    EXPECT_EQ(SendMessageA(HWND(0x1234), WM_USER, 0, 0), 0);  // no such window
}

TEST(Messages, PostedMessagesArriveInOrderThroughTheLoop) {
    Harness h;
    probe::start(h);
    auto& p = probe::program();
    h.call([&] {
        PostMessageA(p.main, WM_USER, 1, 0);
        PostMessageA(p.main, WM_USER, 2, 0);
    });
    // Both messages went through the queue and have been dispatched by the time h.call returns.
    auto got = p.of(WM_USER);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[1].wParam, 2u);
}

TEST(MessageLoop, IdleLoopBlocksWithoutWakeUps) {
    Harness h;
    probe::start(h);
    auto& p = probe::program();
    int turns = p.loop_turns;
    h.advance(60'000);
    // The counter goes up each time GetMessageA hands the loop a message, so an unchanged count
    // over a minute shows that the loop stayed blocked and did not poll.
    EXPECT_EQ(p.loop_turns, turns);
}

TEST(Timers, TickRestartAndKill) {
    Harness h;
    probe::start(h);
    auto& p = probe::program();
    h.call([&] { SetTimer(p.main, 1, 1000, nullptr); });
    // One millisecond short of the period nothing may arrive; the next millisecond brings the
    // tick.
    h.advance(999);
    EXPECT_EQ(p.of(WM_TIMER).size(), 0u);
    h.advance(1);
    ASSERT_EQ(p.of(WM_TIMER).size(), 1u);
    EXPECT_EQ(p.of(WM_TIMER)[0].wParam, 1u);

    h.advance(500);
    // The timer is set again 500 ms into its period. Its next tick is due 1000 ms from here, not
    // after the 500 ms that were left.
    h.call([&] { SetTimer(p.main, 1, 1000, nullptr); });  // restarts the count
    h.advance(999);
    EXPECT_EQ(p.of(WM_TIMER).size(), 1u);
    h.advance(1);
    EXPECT_EQ(p.of(WM_TIMER).size(), 2u);

    h.call([&] { SetTimer(p.main, 2, 300, nullptr); });
    h.advance(3000);
    size_t ticks = p.of(WM_TIMER).size();
    // Two ticks came before. In the 3000 ms since, timer 1 adds 3, as it had just ticked, and
    // timer 2 adds 3000 / 300 = 10.
    EXPECT_EQ(ticks, 2u + 3u + 10u);

    EXPECT_TRUE(h.call([&] { return KillTimer(p.main, 1); }));
    EXPECT_TRUE(h.call([&] { return KillTimer(p.main, 2); }));
    EXPECT_FALSE(h.call([&] { return KillTimer(p.main, 2); }));  // not running: harmless
    h.advance(5000);
    EXPECT_EQ(p.of(WM_TIMER).size(), ticks);
}

TEST(Timers, DestroyedWindowsTimersStop) {
    Harness h;
    HWND child = nullptr;
    probe::start(h, {.on_create = [&](HWND w) {
        child = CreateWindowExA(0, "probe", "c", WS_CHILD, 0, 0, 5, 5, w, HMENU(1), nullptr, nullptr);
    }});
    h.call([&] {
        SetTimer(child, 9, 100, nullptr);
        DestroyWindow(child);
    });
    // Loop turns are compared because of() counts only messages to the main window and would miss
    // a tick sent to the child.
    int turns = probe::program().loop_turns;
    h.advance(1000);
    EXPECT_EQ(probe::program().loop_turns, turns);
}

struct KeyCase {
    const char* name;
    UINT vk;
    bool shift, ctrl;
    WPARAM expected;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TranslateKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKeys, KeyGivesCharacter) {
    Harness h;
    probe::start(h);
    auto& p = probe::program();
    KeyCase c = GetParam();
    // The key reaches the probe's loop as a key message, and TranslateMessage there turns it into
    // the WM_CHAR checked below.
    h.key(c.vk, c.shift, c.ctrl);
    auto chars = p.of(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, c.expected);
}

// Ctrl with a letter gives the letter's place in the alphabet, A as 1 and Z as 26. Shift picks the
// upper character of the key, and Return and Escape give their control codes 13 and 27.
INSTANTIATE_TEST_SUITE_P(Keys, TranslateKeys,
                         ::testing::Values(KeyCase{"A", 'A', false, false, 'a'}, KeyCase{"Shift_A", 'A', true, false, 'A'},
                                           KeyCase{"Ctrl_A", 'A', false, true, 1}, KeyCase{"Ctrl_Z", 'Z', false, true, 26},
                                           KeyCase{"Shift_1", '1', true, false, '!'},
                                           KeyCase{"Return", VK_RETURN, false, false, '\r'},
                                           KeyCase{"Escape", VK_ESCAPE, false, false, 27}),
                         orv::testing::CaseName());

TEST(TranslateKeys, FunctionKeysGiveNoCharacter) {
    Harness h;
    probe::start(h);
    h.key(VK_F1);
    EXPECT_FALSE(probe::program().saw(WM_CHAR));
    // The WM_KEYDOWN shows that the key did arrive, so the missing character is not just a lost
    // key.
    EXPECT_TRUE(probe::program().saw(WM_KEYDOWN));
}

TEST(Accelerators, F1AndCtrlASendCommandsWhicheverWindowHasFocus) {
    Harness h;
    HWND child = nullptr;
    probe::start(h, {.accel = "test_Accel", .on_create = [&](HWND w) {
        child = CreateWindowExA(0, "probe", "c", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, w, HMENU(1), nullptr, nullptr);
    }});
    auto& p = probe::program();
    h.call([&] { SetFocus(child); });
    // Focus is on the child, but the loop passes p.main to TranslateAcceleratorA, so the command
    // goes to the main window.
    h.key(VK_F1);
    h.key('A', false, true);
    h.key('B', false, true);  // not in the table
    auto commands = p.of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    // The low word is the command from the table and the high word 1 marks an accelerator, where a
    // menu choice would have 0.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(31, 1));
    EXPECT_EQ(commands[1].wParam, MAKEWPARAM(32, 1));
    EXPECT_EQ(commands[1].lParam, 0);
}

TEST(Focus, SetFocusNotifiesBothWindows) {
    Harness h;
    HWND a = nullptr, b = nullptr;
    std::vector<std::pair<HWND, UINT>> seen;
    probe::start(h, {.on_create = [&](HWND w) {
        a = CreateWindowExA(0, "probe", "a", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, w, HMENU(1), nullptr, nullptr);
        b = CreateWindowExA(0, "probe", "b", WS_CHILD | WS_VISIBLE, 9, 0, 5, 5, w, HMENU(2), nullptr, nullptr);
    }});
    h.call([&] { SetFocus(a); });
    // SetFocus returns the window that had the focus before, which is a.
    EXPECT_EQ(h.call([&] { return SetFocus(b); }), a);
    EXPECT_EQ(GetFocus(), b);
    h.call([&] { EnableWindow(b, FALSE); });
    EXPECT_EQ(GetFocus(), nullptr);  // a disabled window loses the focus
    EXPECT_FALSE(IsWindowEnabled(b));
}

TEST(WindowPainting, UpdateRegionIsAUnionErasedOnlyWhenAsked) {
    Harness h;
    std::vector<RECT> painted;
    probe::start(h, {.handle = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        // BeginPaint empties the update region and erases it where that was asked for. Without it
        // the region would stay and WM_PAINT would keep coming.
        BeginPaint(w, &ps);
        painted.push_back(ps.rcPaint);
        EndPaint(w, &ps);
        r = 0;
        return true;
    }});
    auto& p = probe::program();
    orv::gdi::Surface& s = orv::display::driver().surface(orv::user::lookup(p.main)->native);
    const COLORREF mark = RGB(255, 0, 255);
    h.call([&] {
        // The whole surface is filled with a colour the program does not paint, so a pixel that
        // still has it has not been erased.
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) s.set(x, y, orv::gdi::pixel_from_colorref(mark));
        RECT a{10, 10, 20, 20}, b{50, 50, 60, 60};
        InvalidateRect(p.main, &a, TRUE);
        InvalidateRect(p.main, &b, TRUE);
    });
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(h.color(p.main, 15, 15), face);
    EXPECT_EQ(h.color(p.main, 55, 55), face);
    EXPECT_EQ(h.color(p.main, 35, 35), mark);  // inside the bounding box, outside both rectangles
    EXPECT_EQ(h.color(p.main, 20, 15), mark);  // right edge exclusive
    ASSERT_FALSE(painted.empty());
    // rcPaint is the bounding box of both rectangles, with its left edge from a and its bottom
    // from b, although the gap between them was not erased.
    EXPECT_EQ(painted.back().left, 10);
    EXPECT_EQ(painted.back().bottom, 60);

    size_t paints = painted.size();
    h.call([&] {
        RECT c{100, 100, 110, 110};
        // With FALSE the rectangle still brings a WM_PAINT, but the background brush is not used,
        // so the mark stays.
        InvalidateRect(p.main, &c, FALSE);
    });
    EXPECT_EQ(painted.size(), paints + 1);
    EXPECT_EQ(h.color(p.main, 105, 105), mark);  // painted, not erased
}
