// Push buttons: clicking by mouse, Space, BM_CLICK and mnemonic; the drawn
// states; disabled buttons.
#include <gtest/gtest.h>

#include "controls_host.h"
#include "platform/gdi/font.h"
#include "tests/support/case_name.h"

using orv::testing::Harness;

namespace {

// In the parent's client coordinates. Mouse and pixel positions in the tests are relative to the
// button, so its centre is (40, 12) and its last pixel is (79, 23).
constexpr RECT kRect{20, 20, 100, 44};  // 80 x 24

HWND g_button = nullptr;
HWND g_other = nullptr;

// Fills g_button and g_other from the creation callback, so both handles are valid once this
// returns. The second button starts 40 pixels below the top of the first, which the mouse cases
// rely on to release over it.
void start_with_button(Harness& h, const char* text = "&Play", DWORD style = 0) {
    host::start(h, {.on_create = [=](HWND w) {
        g_button = host::button(w, text, 101, kRect, style);
        g_other = host::button(w, "Other", 102, RECT{20, 60, 100, 84});
    }});
}

// Counts the BN_CLICKED commands the host has recorded for one control; other notification codes
// are left out.
size_t clicks(WORD id = 101) {
    size_t n = 0;
    for (const host::Command& c : host::host().commands)
        if (c.id == id && c.code == BN_CLICKED) ++n;
    return n;
}

// Pixels inside the face (edges excluded) of the given colour.
int count_color(Harness& h, HWND w, COLORREF color) {
    RECT r;
    GetClientRect(w, &r);
    int n = 0;
    // Four pixels are skipped on each side because the bevel and the focus frame, whose corner the
    // tests read at (3, 3), would otherwise be counted as label ink.
    for (int y = 4; y < r.bottom - 4; ++y)
        for (int x = 4; x < r.right - 4; ++x)
            if (h.color(w, x, y) == color) ++n;
    return n;
}

// One press at the button's centre, followed by a route and a release. All points are relative to
// g_button even when they lie outside it, so negative values are allowed.
struct MouseCase {
    const char* name;
    std::vector<POINT> path;  // pointer positions while held, after the press at (40, 12)
    POINT release;
    size_t clicks;
};
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class ButtonMouse : public ::testing::TestWithParam<MouseCase> {};

// The button must hold the capture from press to release, or the moves and the release outside its
// rectangle would not reach it. Whatever the outcome, the capture and the pushed state must be
// gone afterwards.
TEST_P(ButtonMouse, ClickNeedsReleaseInsideAfterPressInside) {
    const MouseCase& c = GetParam();
    Harness h;
    start_with_button(h);
    h.mouse_move(g_button, 40, 12);
    h.mouse_down(g_button, 40, 12);
    EXPECT_EQ(GetCapture(), g_button);
    EXPECT_EQ(GetFocus(), g_button);
    for (POINT p : c.path) h.mouse_move(g_button, int(p.x), int(p.y));
    h.mouse_up(g_button, int(c.release.x), int(c.release.y));
    EXPECT_EQ(clicks(), c.clicks);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(h.call([] { return SendMessageA(g_button, BM_GETSTATE, 0, 0); }) & BST_PUSHED, 0);
    // back() needs a non-empty vector, so the handle is looked at only in cases that expect a
    // click.
    if (c.clicks) {
        const host::Command& cmd = host::host().commands.back();
        EXPECT_EQ(cmd.control, g_button);
    }
}

// For "onAnotherButton", (40, 50) from g_button's corner at (20, 20) is (60, 70) in the parent,
// inside the second button's 20..100 by 60..84. Neither that nor x = 200, past the width of 80,
// may click the first button.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonMouse,
    ::testing::Values(MouseCase{"inside", {}, {40, 12}, 1}, MouseCase{"outside", {{200, 12}}, {200, 12}, 0},
                      MouseCase{"leftAndCameBack", {{-30, 12}, {10, 5}}, {10, 5}, 1},
                      MouseCase{"onAnotherButton", {{40, 50}}, {40, 50}, 0}),
    orv::testing::CaseName());

TEST(Button, TapWithNoHoldTimeClicks) {
    Harness h;
    start_with_button(h);
    h.tap(g_button, 40, 12);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The point (200, 200) is far outside g_other, so its press ends without a click. The release over
// g_button then comes with no press of its own, which must not count.
TEST(Button, PressOutsideThenReleaseInsideDoesNotClick) {
    Harness h;
    start_with_button(h);
    h.mouse_down(g_other, 5, 5);
    h.mouse_up(g_other, 200, 200);  // released elsewhere: no capture left
    h.mouse_up(g_button, 40, 12);
    EXPECT_EQ(clicks(), 0u);
}

// Raised, the top left is light and the bottom right dark; pressed, the top left pixels turn dark.
// Reading one pixel from the outer and one from the inner line is enough to tell the states apart.
TEST(Button, HeldButtonLooksSunkenAndRisesWhenThePointerLeaves) {
    Harness h;
    start_with_button(h);
    EXPECT_EQ(h.color(g_button, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(h.color(g_button, 79, 23), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(h.color(g_button, 1, 1), GetSysColor(COLOR_3DLIGHT));
    h.mouse_down(g_button, 40, 12);
    EXPECT_EQ(h.color(g_button, 0, 0), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(h.color(g_button, 1, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_TRUE(h.call([] { return SendMessageA(g_button, BM_GETSTATE, 0, 0); }) & BST_PUSHED);
    // x = 150 is beyond the 80-pixel width. The button rises but keeps the press, so it sinks
    // again when the pointer returns with no new press.
    h.mouse_move(g_button, 150, 12);
    EXPECT_EQ(h.color(g_button, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    h.mouse_move(g_button, 40, 12);
    EXPECT_EQ(h.color(g_button, 0, 0), GetSysColor(COLOR_3DDKSHADOW));
}

// The extra frame takes the outermost pixel and pushes the bevel in by one, so the highlight
// normally found at (0, 0) is now at (1, 1). The dialog code must also tell the default button
// from an ordinary one.
TEST(Button, DefaultPushButtonHasAnOuterDarkFrame) {
    Harness h;
    start_with_button(h, "OK", BS_DEFPUSHBUTTON);
    EXPECT_EQ(h.color(g_button, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(h.color(g_button, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(h.call([] { return SendMessageA(g_button, WM_GETDLGCODE, 0, 0); }), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(h.call([] { return SendMessageA(g_other, WM_GETDLGCODE, 0, 0); }), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

// The button already looks pressed while the key is down, but the command waits for the key to
// come up.
TEST(Button, SpacePressesOnKeyDownAndClicksOnKeyUp) {
    Harness h;
    start_with_button(h);
    h.call([] { SetFocus(g_button); });
    h.key_down(VK_SPACE);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(h.color(g_button, 0, 0), GetSysColor(COLOR_3DDKSHADOW));
    h.key_up(VK_SPACE);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(h.color(g_button, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// The key-up goes to g_other, which never saw the key go down, so neither button may click.
TEST(Button, SpaceReleasedAfterTheFocusLeftDoesNotClick) {
    Harness h;
    start_with_button(h);
    h.call([] { SetFocus(g_button); });
    h.key_down(VK_SPACE);
    h.call([] { SetFocus(g_other); });
    h.key_up(VK_SPACE);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(clicks(102), 0u);
}

TEST(Button, BmClickNotifiesTheParentWithTheHandle) {
    Harness h;
    start_with_button(h);
    h.call([] { SendMessageA(g_button, BM_CLICK, 0, 0); });
    ASSERT_EQ(clicks(), 1u);
    EXPECT_EQ(host::host().commands.back().control, g_button);
}

TEST(Button, FocusShowsAsADottedFrameThatMovesWithTheFocus) {
    Harness h;
    start_with_button(h);
    // The focus frame's corner is at (3, 3), and one of its dots falls there. The default text
    // colour at that pixel therefore means the frame is drawn.
    auto dotted = [&](HWND w) { return h.color(w, 3, 3) == GetSysColor(COLOR_BTNTEXT); };
    EXPECT_FALSE(dotted(g_button));
    h.call([] { SetFocus(g_button); });
    EXPECT_TRUE(dotted(g_button));
    EXPECT_TRUE(h.call([] { return SendMessageA(g_button, BM_GETSTATE, 0, 0); }) & BST_FOCUS);
    h.call([] { SetFocus(g_other); });
    EXPECT_FALSE(dotted(g_button));
    EXPECT_TRUE(dotted(g_other));
}

// Compares the amount of ink before and after. The longer label has to give more of it without the
// test asking for a repaint.
TEST(Button, NewTextIsDrawnAtOnce) {
    Harness h;
    start_with_button(h, "Pause");
    int before = count_color(h, g_button, GetSysColor(COLOR_BTNTEXT));
    EXPECT_GT(before, 0);
    h.call([] { SetWindowTextA(g_button, "Resume Now"); });
    EXPECT_GT(count_color(h, g_button, GetSysColor(COLOR_BTNTEXT)), before);
}

// Ink on the row just under the baseline of the button's centred text.
int underline_ink(Harness& h) {
    const TEXTMETRICA tm = h.call([] { return orv::gdi::Font::system()->metrics(); });
    int face_height = 24 - 4;
    // The text is centred in the 20-pixel face inside the 2-pixel edges. With a height of 16 and
    // an ascent of 13 the row would be 2 + 2 + 13 + 1 = 18.
    int row = 2 + (face_height - int(tm.tmHeight)) / 2 + int(tm.tmAscent) + 1;
    int n = 0;
    // Columns 2 to 77 leave out the edges, whose colours are not part of the label.
    for (int x = 2; x < 78; ++x)
        if (h.color(g_button, x, row) == GetSysColor(COLOR_BTNTEXT)) ++n;
    return n;
}

struct UnderlineCase {
    const char* name;
    const char* text;
    bool underlined;
};
void PrintTo(const UnderlineCase& c, std::ostream* os) { *os << c.name; }

class ButtonLabel : public ::testing::TestWithParam<UnderlineCase> {};

// None of the labels has a letter reaching below the baseline, so ink on that row can only be the
// underline. It should be about as wide as the "A" it marks, with one pixel of tolerance.
TEST_P(ButtonLabel, MarkedLetterIsUnderlined) {
    Harness h;
    start_with_button(h, GetParam().text);
    const int width_a = h.call([] { return orv::gdi::Font::system()->text_width("A"); });
    if (GetParam().underlined) {
        EXPECT_GE(underline_ink(h), width_a - 1);
    } else {
        EXPECT_EQ(underline_ink(h), 0);
    }
}

// A doubled ampersand stands for a literal one and marks nothing, so "&&Ax" must show no underline
// although "A" follows an ampersand.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonLabel,
                         ::testing::Values(UnderlineCase{"markedFirst", "&Ax", true},
                                           UnderlineCase{"markedSecond", "x&A", true},
                                           UnderlineCase{"unmarked", "Ax", false},
                                           UnderlineCase{"doubledAmpersand", "&&Ax", false}),
                         orv::testing::CaseName());

TEST(Button, DisabledButtonIsGreyedAndIgnoresEveryInput) {
    Harness h;
    start_with_button(h);
    h.call([] { EnableWindow(g_button, FALSE); });
    EXPECT_EQ(count_color(h, g_button, GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_GT(count_color(h, g_button, GetSysColor(COLOR_GRAYTEXT)), 0);
    EXPECT_GT(count_color(h, g_button, GetSysColor(COLOR_BTNHIGHLIGHT)), 0);  // embossed

    h.click(g_button);
    EXPECT_NE(GetFocus(), g_button);
    h.call([] { SendMessageA(g_button, BM_CLICK, 0, 0); });
    // A disabled button cannot get the focus, so the key messages are sent to it directly; this
    // checks that the button itself ignores them.
    h.call([] { SendMessageA(g_button, WM_KEYDOWN, VK_SPACE, 0); });
    h.call([] { SendMessageA(g_button, WM_KEYUP, VK_SPACE, 0); });
    // Alt+P is this button's own mnemonic, which has to be passed over while it is disabled.
    h.key('P', false, false, true);
    EXPECT_EQ(clicks(), 0u);

    // Enabling it again must bring back both the drawing and the clicks, and the count of one
    // shows that none of the earlier input was kept for later.
    h.call([] { EnableWindow(g_button, TRUE); });
    EXPECT_GT(count_color(h, g_button, GetSysColor(COLOR_BTNTEXT)), 0);
    h.click(g_button);
    EXPECT_EQ(clicks(), 1u);
}

TEST(Button, DisablingWhileHeldDropsThePress) {
    Harness h;
    start_with_button(h);
    h.mouse_down(g_button, 40, 12);
    h.call([] { EnableWindow(g_button, FALSE); });
    EXPECT_EQ(GetCapture(), nullptr);
    // It is enabled again before the release, so the missing click can only come from the press
    // having been forgotten, not from the button being disabled when the mouse button came up.
    h.call([] { EnableWindow(g_button, TRUE); });
    h.mouse_up(g_button, 40, 12);
    EXPECT_EQ(clicks(), 0u);
}

}  // namespace
