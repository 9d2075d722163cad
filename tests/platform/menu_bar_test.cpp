// The menu bar's layout and drawing, and popups' look.
#include <gtest/gtest.h>

#include "menu_probe.h"
#include "platform/gdi/font.h"
#include "platform/user/menu.h"
#include "platform/user/metrics.h"

using menu_probe::centre;
using menu_probe::MenuProbe;
using orv::user::menu_bar_height;

namespace {

struct SplitCase {
    const char* text;
    const char* label;
    int mnemonic_at;
    int mnemonic_len;
    const char* accel;
};

const SplitCase kSplitCases[] = {
    {"&Kind", "Kind", 0, 1, ""},
    {"T&hree", "Three", 1, 1, ""},
    {"Contents\tF1", "Contents", -1, 0, "F1"},
    {"&Open\tCtrl+O", "Open", 0, 1, "Ctrl+O"},
    {"Fish && &Chips", "Fish & Chips", 7, 1, ""},
    {"a&&b", "a&b", -1, 0, ""},
    {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 0, 2, ""},
    {"end&", "end&", -1, 0, ""},
    {"", "", -1, 0, ""},
};

bool is_text_pixel(uint32_t p) { return p == orv::gdi::pixel_from_colorref(GetSysColor(COLOR_MENUTEXT)); }

long text_pixels(const orv::gdi::Surface& s, const RECT& r) {
    long n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) n += is_text_pixel(s.at(int(x), int(y)));
    return n;
}

}  // namespace

TEST(MenuText, SplitsLabelMnemonicAndAccelerator) {
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.text);
        orv::menus::MenuLabel label = orv::menus::split_menu_text(c.text);
        EXPECT_EQ(label.text, c.label);
        EXPECT_EQ(label.mnemonic_at, c.mnemonic_at);
        EXPECT_EQ(label.mnemonic_len, c.mnemonic_len);
        EXPECT_EQ(label.accel, c.accel);
    }
}

TEST(MenuBarLayout, ItemsRunLeftToRightAndHelpEndsAtTheRightEdge) {
    MenuProbe m;
    const orv::gdi::Surface& s = m.h.surface(m.main);
    ASSERT_EQ(m.bar.size(), 3u);
    EXPECT_EQ(m.bar[0].left, 0);
    EXPECT_EQ(m.bar[1].left, m.bar[0].right);
    EXPECT_EQ(m.bar[2].right, s.width());
    EXPECT_GT(m.bar[2].left, m.bar[1].right);
    for (const RECT& r : m.bar) {
        EXPECT_EQ(r.top, 0);
        EXPECT_LE(r.bottom, menu_bar_height());
        // Each label is drawn inside its own item.
        EXPECT_GT(text_pixels(s, r), 0);
    }
    // Nothing but the bar's colour in the gap before the right-justified item.
    EXPECT_EQ(text_pixels(s, RECT{m.bar[1].right, 0, m.bar[2].left, menu_bar_height() - 1}), 0);
    EXPECT_EQ(m.h.color(m.main, 0, -1), GetSysColor(COLOR_BTNSHADOW));  // the line under the bar
}

TEST(MenuBarLayout, RightGroupNeverOverlapsTheLeftOnANarrowWindow) {
    MenuProbe m({.width = 60, .height = 60});
    EXPECT_GE(m.bar[2].left, m.bar[1].right);
    // A popup larger than the surface is cut to it and still restores it.
    auto before = m.pixels();
    m.h.key('K', false, false, true);
    EXPECT_GT(m.changed(before, RECT{0, menu_bar_height(), 52, 33}), 0);
    m.h.key(VK_ESCAPE);
    m.h.key(VK_ESCAPE);
    EXPECT_EQ(m.pixels(), before);
}

TEST(MenuBarDrawing, MnemonicIsUnderlined) {
    MenuProbe m;
    const orv::gdi::Surface& s = m.h.surface(m.main);
    // "&Run" underlines its first letter only: a row of text colour below the
    // letters, under the left part of the label.
    const RECT& run = m.bar[0];
    orv::menus::MenuLabel label = orv::menus::split_menu_text("&Run");
    int width = m.h.call([&] { return orv::gdi::Font::system()->text_width(label.text); });
    int r_width = m.h.call([&] { return orv::gdi::Font::system()->text_width("R"); });
    int text_left = int(run.left + (run.right - run.left - width) / 2);
    int underline_row = -1;
    for (int y = menu_bar_height() - 2; y > 0 && underline_row < 0; --y) {
        int run_length = 0;
        for (int x = text_left; x < text_left + r_width; ++x) run_length += is_text_pixel(s.at(x, y));
        if (run_length == r_width) underline_row = y;
    }
    ASSERT_GT(underline_row, 0);
    for (int x = text_left + r_width + 1; x < text_left + width; ++x)
        EXPECT_FALSE(is_text_pixel(s.at(x, underline_row))) << x;
}

TEST(MenuPopupDrawing, OpensBelowItsItemInsideTheSurface) {
    MenuProbe m;
    const orv::gdi::Surface& s = m.h.surface(m.main);
    auto before = m.pixels();
    orv::menus::PopupLayout help = m.popup(menu_probe::kHelp);
    m.click(centre(m.bar[2]));
    EXPECT_EQ(help.frame.top, menu_bar_height());
    EXPECT_EQ(help.frame.right, s.width());  // clamped: the item's left would overflow
    EXPECT_GE(help.frame.left, 0);
    // A raised frame: light top-left, dark bottom-right.
    EXPECT_EQ(orv::gdi::colorref_from_pixel(s.at(int(help.frame.left), int(help.frame.top) + 5)),
              GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(orv::gdi::colorref_from_pixel(s.at(int(help.frame.right) - 1, int(help.frame.top) + 5)),
              GetSysColor(COLOR_3DDKSHADOW));
    // Accelerator text ends at the right, well apart from the label.
    const RECT& contents = help.items[0];
    EXPECT_GT(text_pixels(s, RECT{help.accel_right - 10, contents.top, help.accel_right, contents.bottom}), 0);
    EXPECT_GT(m.changed(before, help.frame), 0);
    // The popup of the item on the left opens at the item's own left edge.
    EXPECT_EQ(m.popup(menu_probe::kKind).frame.left, m.bar[1].left);
}

TEST(MenuPopupDrawing, CheckMarkShowsInTheCheckColumn) {
    MenuProbe m;
    const orv::gdi::Surface& s = m.h.surface(m.main);
    orv::menus::PopupLayout kind = m.popup(menu_probe::kKind);
    RECT column{kind.check_left, kind.items[0].top, kind.text_left, kind.items[0].bottom};
    auto column_text = [&] { return text_pixels(s, column); };

    m.click(centre(m.bar[1]));
    long unchecked = column_text();
    m.h.key(VK_ESCAPE);
    m.h.key(VK_ESCAPE);
    EXPECT_EQ(m.h.call([&] { return CheckMenuItem(GetMenu(m.main), 21, MF_CHECKED); }), DWORD(MF_UNCHECKED));
    m.click(centre(m.bar[1]));
    long checked = column_text();
    m.h.key(VK_ESCAPE);
    m.h.key(VK_ESCAPE);
    m.h.call([&] { CheckMenuItem(GetMenu(m.main), 21, MF_UNCHECKED); });
    m.click(centre(m.bar[1]));
    EXPECT_EQ(unchecked, 0);
    EXPECT_GT(checked, 10);
    EXPECT_EQ(column_text(), 0);
}

TEST(MenuPopupDrawing, ClosingRestoresThePixelsUnderneath) {
    MenuProbe m;
    auto before = m.pixels();
    RECT frame = m.popup(menu_probe::kKind).frame;
    m.click(centre(m.bar[1]));
    EXPECT_GT(m.changed(before, frame), 0);
    m.h.key(VK_ESCAPE);
    EXPECT_EQ(m.changed(before, frame), 0);
    m.h.key(VK_ESCAPE);
    EXPECT_EQ(m.pixels(), before);
}

TEST(MenuPopupDrawing, ClientPaintedUnderAnOpenPopupRepaintsOnClose) {
    // The window paints its client area red from a timer while the popup is open.
    bool red = false;
    MenuProbe m({.handle = [&](HWND w, UINT msg, WPARAM, LPARAM, LRESULT& result) {
        if (msg == WM_TIMER) {
            red = true;
            InvalidateRect(w, nullptr, TRUE);
            KillTimer(w, 1);
            return true;
        }
        if (msg != WM_PAINT || !red) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
        RECT r;
        GetClientRect(w, &r);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(w, &ps);
        result = 0;
        return true;
    }});
    orv::menus::PopupLayout kind = m.popup(menu_probe::kKind);
    m.click(centre(m.bar[1]));
    m.h.call([&] { SetTimer(m.main, 1, 50, nullptr); });
    m.h.advance(100);
    ASSERT_TRUE(red);
    const orv::gdi::Surface& s = m.h.surface(m.main);
    // The popup stays on top of the new paint...
    EXPECT_EQ(orv::gdi::colorref_from_pixel(s.at(int(kind.frame.left) + 5, int(kind.frame.bottom) - 3)),
              GetSysColor(COLOR_MENU));
    m.h.key(VK_ESCAPE);
    m.h.key(VK_ESCAPE);
    // ...and what it covered shows the new paint once it closes.
    POINT inside = centre(kind.frame);
    EXPECT_EQ(orv::gdi::colorref_from_pixel(s.at(int(inside.x), int(inside.y))), RGB(255, 0, 0));
}
