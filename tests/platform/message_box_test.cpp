// Modal message boxes: caption, text, owner, and the loop that goes on under them.
#include <gtest/gtest.h>

#include "test_program.h"

using orv::testing::Harness;

TEST(MessageBox, ModalOverItsOwnerUntilDismissed) {
    Harness h;
    HWND child = nullptr;
    probe::start(h, {.on_create = [&](HWND w) {
        child = CreateWindowExA(0, "probe", "c", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, w, HMENU(1), nullptr, nullptr);
    }});
    auto& p = probe::program();
    int result = 0;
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
    EXPECT_EQ(p.of(WM_TIMER).size(), 10u);

    h.dismiss_box();
    EXPECT_TRUE(h.open_boxes().empty());
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(p.main));
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(h.shown_boxes().size(), 1u);
}

TEST(MessageBox, ShownDuringCreationComesBeforeTheOwnerIsShown) {
    Harness h;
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
    h.call([] { PostQuitMessage(3); });
    EXPECT_TRUE(h.open_boxes().empty());
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(h.exit_code(), 3);
}
