// Modal message boxes: caption, text, owner, and the loop that goes on under them.
#include <gtest/gtest.h>

#include <cstring>

#include "test_program.h"
#include "tests/support/case_name.h"

using orv::testing::Harness;

// The box runs its own loop inside the owner's handler, so MessageBoxA has not returned while the
// first group of checks runs. Result gets its value only once dismiss_box lets the handler go on.
TEST(MessageBox, ModalOverItsOwnerUntilDismissed) {
    Harness h;
    HWND child = nullptr;
    probe::start(h, {.on_create = [&](HWND w) {
        child = CreateWindowExA(0, "probe", "c", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, w, HMENU(1), nullptr, nullptr);
    }});
    auto& p = probe::program();
    int result = 0;
    // Focus goes to the child first, so that the check after the dismissal shows it coming back to
    // the window that had it, not just to the owner.
    h.call([&] { SetFocus(child); });
    // The box runs from a posted message so that the test can look at it while it is open.
    p.options.handle = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m != WM_USER + 1) return false;
        result = MessageBoxA(w, "Line one\nTwo\tcolumns", "Caption", MB_OK);
        return true;
    };
    h.call([&] { PostMessageA(p.main, WM_USER + 1, 0, 0); });
    ASSERT_EQ(h.open_boxes().size(), 1u);
    const auto& box = h.open_boxes()[0];
    EXPECT_EQ(box.owner, p.main);
    EXPECT_EQ(box.caption, "Caption");
    EXPECT_EQ(box.text, "Line one\nTwo\tcolumns");
    EXPECT_EQ(h.native_title(box.box), "Caption");
    EXPECT_FALSE(IsWindowEnabled(p.main));

    // Timers and paints go on while the box is open.
    h.call([&] { SetTimer(p.main, 4, 100, nullptr); });
    h.advance(1000);
    // Ten periods of 100 ms fit in 1000 ms. The owner is disabled at this point, which shuts out
    // user input but must not hold back its timers.
    EXPECT_EQ(p.of(WM_TIMER).size(), 10u);

    h.dismiss_box();
    EXPECT_TRUE(h.open_boxes().empty());
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(p.main));
    EXPECT_EQ(GetFocus(), child);
    // The record of shown boxes keeps a box after it is dismissed, while the list of open ones is
    // already empty.
    EXPECT_EQ(h.shown_boxes().size(), 1u);
}

TEST(MessageBox, ShownDuringCreationComesBeforeTheOwnerIsShown) {
    Harness h;
    // This box opens inside WM_CREATE, before CreateWindowExA has returned to probe::run. The
    // program's main handle is therefore not yet assigned and ShowWindow has not been reached;
    // both happen once the box is dismissed.
    probe::start(h, {.on_create = [](HWND w) { MessageBoxA(w, "Early", "Start", MB_OK); }});
    ASSERT_EQ(h.open_boxes().size(), 1u);
    EXPECT_FALSE(h.open_boxes()[0].owner_visible);
    h.dismiss_box();
    EXPECT_NE(probe::program().main, nullptr);
    EXPECT_TRUE(IsWindowVisible(probe::program().main));
}

TEST(MessageBox, QuitWhileOpenEndsTheProgram) {
    Harness h;
    probe::start(h, {.on_create = [](HWND w) { MessageBoxA(w, "x", "y", MB_OK); }});
    // The quit is met first by the box's loop, which has to close the box and still let
    // probe::run's own loop see it. Otherwise the exit code would not be the 3 given here.
    h.call([] { PostQuitMessage(3); });
    EXPECT_TRUE(h.open_boxes().empty());
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(h.exit_code(), 3);
}

// The box's outer rectangle on the screen.
RECT outer_rect(HWND box) {
    RECT r;
    GetWindowRect(box, &r);
    return r;
}

// Shared edges count as inside, since right and bottom are exclusive coordinates.
bool inside(const RECT& r, const RECT& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// Shows a box of `text` from a posted message and leaves it open.
void open_box(Harness& h, const std::string& text) {
    auto& p = probe::program();
    // The text is captured by value because the handler is still running, with the box open, after
    // this function has returned.
    p.options.handle = [text](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m != WM_USER + 1) return false;
        MessageBoxA(w, text.c_str(), "Caption", MB_OK);
        return true;
    };
    h.call([&] { PostMessageA(p.main, WM_USER + 1, 0, 0); });
}

TEST(MessageBox, ALongLineIsWrappedInsideTheWorkArea) {
    Harness h;
    const RECT area{0, 0, 640, 480};
    h.set_work_area(area);
    probe::start(h);
    std::string name = "/home/ann/" + std::string(400, 'x') + "/song.wav";
    open_box(h, "These files were not opened:\n" + name + ": not found");
    ASSERT_EQ(h.open_boxes().size(), 1u);
    const auto& box = h.open_boxes()[0];
    EXPECT_EQ(box.text, "These files were not opened:\n" + name + ": not found");  // the text as given
    EXPECT_TRUE(inside(outer_rect(box.box), area));
    ASSERT_GT(box.lines.size(), 3u);
    EXPECT_EQ(box.lines[0], "These files were not opened:");
    EXPECT_EQ(box.lines[1], "/home/ann/");  // broken after the separator, then inside the long name
    // The string is taken by value, so the erase works on a copy; the comma discards the count
    // that std::erase returns.
    auto no_spaces = [](std::string s) { return std::erase(s, ' '), s; };  // spaces at a break are dropped
    std::string joined;
    for (size_t i = 1; i < box.lines.size(); ++i) joined += box.lines[i];
    EXPECT_EQ(no_spaces(joined), no_spaces(name + ": not found"));
    // The OK button lies inside the box.
    HWND ok = GetDlgItem(box.box, IDOK);
    RECT button;
    GetWindowRect(ok, &button);
    EXPECT_TRUE(inside(button, outer_rect(box.box)));
    EXPECT_LE(h.native(box.box).surface.width(), area.right - area.left);
    h.dismiss_box();
}

// A box is at least as wide as its caption in the system font with six
// squares of the caption's height (19 at scale 1) beside it, the room of the
// desktop title bar's icon, buttons and spaces; a wider text sets the width alone.
struct CaptionCase {
    const char* name;
    const char* caption;
    const char* text;
    bool caption_sets_width;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(MessageBoxCaption, TheBoxIsWideEnoughForItsCaption) {
    const CaptionCase& c = GetParam();
    Harness h;
    probe::start(h);
    auto width_of = [&](const char* s) {
        return h.call([&] {
            HDC dc = GetDC(probe::program().main);
            SIZE size{};
            GetTextExtentPoint32A(dc, s, int(strlen(s)), &size);
            ReleaseDC(probe::program().main, dc);
            return size.cx;
        });
    };
    const LONG for_caption = width_of(c.caption) + 6 * 19 + 2 * 4;
    const LONG for_text = width_of(c.text) + 2 * 12 + 2 * 4;
    auto& p = probe::program();
    p.options.handle = [&c](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m != WM_USER + 1) return false;
        MessageBoxA(w, c.text, c.caption, MB_OK);
        return true;
    };
    h.call([&] { PostMessageA(p.main, WM_USER + 1, 0, 0); });
    ASSERT_EQ(h.open_boxes().size(), 1u);
    RECT outer = outer_rect(h.open_boxes()[0].box);
    EXPECT_EQ(outer.right - outer.left, c.caption_sets_width ? for_caption : for_text);
    h.dismiss_box();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxCaption,
    ::testing::Values(CaptionCase{"shortCaptionOverAShortText", "Error", "No file selected", true},
                      CaptionCase{"longCaptionOverAShortText", "Set Time Format Error", "Not found", true},
                      CaptionCase{"shortCaptionOverALongText", "Error",
                                  "The sound output could not be started for this file", false}),
    orv::testing::CaseName());

TEST(MessageBox, ATextTallerThanTheWorkAreaIsCutAndWrittenInFullToStandardError) {
    Harness h;
    const RECT area{0, 0, 640, 300};
    h.set_work_area(area);
    probe::start(h);
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\n";
    text += "the last";
    ::testing::internal::CaptureStderr();
    open_box(h, text);
    // The capture ends before the first ASSERT, which could otherwise leave the test with standard
    // error still redirected.
    std::string written = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(h.open_boxes().size(), 1u);
    const auto& box = h.open_boxes()[0];
    EXPECT_TRUE(inside(outer_rect(box.box), area));
    ASSERT_GT(box.lines.size(), 3u);
    ASSERT_LT(box.lines.size(), 20u);
    EXPECT_EQ(box.lines[0], "line 0");
    EXPECT_EQ(box.lines.back(), "line " + std::to_string(box.lines.size() - 1) + "\xE2\x80\xA6");
    EXPECT_NE(written.find(text), std::string::npos) << written;
    h.dismiss_box();
}

TEST(MessageBox, ATextThatFitsIsNeitherCutNorWritten) {
    Harness h;
    probe::start(h);
    ::testing::internal::CaptureStderr();
    open_box(h, "Short\ttext");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(h.open_boxes().size(), 1u);
    // A tab is kept within its line and does not start a new one.
    EXPECT_EQ(h.open_boxes()[0].lines, std::vector<std::string>{"Short\ttext"});
    h.dismiss_box();
}

TEST(MessageBox, TheOwnerDestroyedByAnotherClientWhileABoxIsOpenEndsTheProgram) {
    Harness h;
    probe::start(h);
    open_box(h, "x");
    ASSERT_EQ(h.open_boxes().size(), 1u);
    HWND main = probe::program().main;
    h.close(main);  // the close box of a disabled window does nothing
    EXPECT_FALSE(h.finished());
    h.destroy_from_outside(main);
    EXPECT_TRUE(h.open_boxes().empty());
    EXPECT_TRUE(h.finished());
    // The 7 comes from the probe's WM_DESTROY handler, so the owner went through its normal
    // destruction even though a box was open over it.
    EXPECT_EQ(h.exit_code(), 7);
}

// The wave parameters' columns: a label narrower than a stop takes two tabs to
// reach the column that the longer labels reach with one.
struct TabCase {
    const char* name;
    orv::testing::HarnessOptions metrics;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTabs : public ::testing::TestWithParam<TabCase> {};

// The rightmost column of `box` with ink in rows [top, bottom), or -1.
int last_ink_column(const Harness& h, HWND box, int top, int bottom) {
    RECT client;
    GetClientRect(box, &client);
    for (int x = int(client.right) - 1; x >= 0; --x)
        for (int y = top; y < bottom; ++y) {
            COLORREF c = h.color(box, x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96) return x;
        }
    return -1;
}

TEST_P(MessageBoxTabs, TheValuesAfterTheLabelsLineUp) {
    Harness h(GetParam().metrics);
    probe::start(h);
    open_box(h, "Bits Per Sample:\t16\nSamples Per Sec:\t16\nChannels:\t\t16");
    ASSERT_EQ(h.open_boxes().size(), 1u);
    HWND box = h.open_boxes()[0].box;
    TEXTMETRICA tm{};
    h.call([&] {
        HDC dc = GetDC(box);
        GetTextMetricsA(dc, &tm);
        ReleaseDC(box, dc);
    });
    const int margin = 12 * GetParam().metrics.scale, line = int(tm.tmHeight);
    int ends[3];
    for (int i = 0; i < 3; ++i) ends[i] = last_ink_column(h, box, margin + i * line, margin + (i + 1) * line);
    EXPECT_GT(ends[0], margin);
    EXPECT_EQ(ends[1], ends[0]);
    EXPECT_EQ(ends[2], ends[0]);
    h.dismiss_box();
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxTabs,
                         ::testing::Values(TabCase{"scale1", {7, 16, 1}}, TabCase{"scale2", {14, 32, 2}},
                                           TabCase{"scale3", {21, 48, 3}}, TabCase{"fixed8x20", {8, 20, 1}},
                                           TabCase{"fixed6x13", {6, 13, 1}}),
                         orv::testing::CaseName());
