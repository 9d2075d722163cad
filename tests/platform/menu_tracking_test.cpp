// Operating the menu bar with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "menu_probe.h"
#include "platform/user/menu.h"
#include "tests/support/case_name.h"

using menu_probe::centre;
using menu_probe::MenuProbe;

namespace {

using Ids = std::vector<UINT>;

// Sets the flag in the menu's own item, found by command id. The tests call it before opening the
// popup.
void grey(MenuProbe& m, UINT id) {
    m.h.call([&] { orv::user::find_menu_command(orv::user::lookup_menu(GetMenu(m.main)), id)->flags |= MF_GRAYED; });
}

// Any changed pixel inside the popup's frame counts as showing, so `before` has to be taken while
// the popup is closed.
bool popup_shows(MenuProbe& m, menu_probe::BarItem item, const std::vector<uint32_t>& before) {
    return m.changed(before, m.popup(item).frame) > 0;
}

// A running total for the program, so a test that needs only later messages subtracts an earlier
// count.
size_t count(UINT message) { return probe::program().of(message).size(); }

}  // namespace

TEST(MenuMouse, ChoosingAPopupItemSendsItsCommandAfterInitMenu) {
    MenuProbe m;
    m.click(centre(m.bar[1]));
    ASSERT_EQ(count(WM_INITMENU), 1u);
    EXPECT_EQ(HMENU(probe::program().of(WM_INITMENU)[0].wParam), GetMenu(m.main));
    // Opening the popup alone must not send a command; only the second click, on the item, does.
    EXPECT_TRUE(m.commands().empty());
    m.click(centre(m.popup(menu_probe::kKind).items[1]));
    EXPECT_EQ(m.commands(), Ids{22});
    EXPECT_LT(probe::program().index_of(WM_INITMENU), probe::program().index_of(WM_COMMAND));
    // The menu consumes the mouse input of both clicks, so the window sees neither the presses nor
    // the releases.
    EXPECT_EQ(count(WM_LBUTTONDOWN) + count(WM_LBUTTONUP), 0u);
}

// A press and release with no time between them must leave the popup open, so that a second tap
// can choose from it.
TEST(MenuMouse, TapWithNoHoldTimeOpensThePopupAndChoosesItsItem) {
    MenuProbe m;
    std::vector<uint32_t> before = m.pixels();
    POINT title = centre(m.bar[1]);
    m.h.surface_tap(m.main, int(title.x), int(title.y));
    EXPECT_TRUE(popup_shows(m, menu_probe::kKind, before));
    EXPECT_EQ(count(WM_LBUTTONDOWN) + count(WM_LBUTTONUP), 0u);
    POINT item = centre(m.popup(menu_probe::kKind).items[1]);
    m.h.surface_tap(m.main, int(item.x), int(item.y));
    EXPECT_EQ(m.commands(), Ids{22});
}

TEST(MenuMouse, CommandOnTheBarIsSentOnRelease) {
    MenuProbe m;
    POINT run = centre(m.bar[0]);
    m.move(run);
    m.press(run);
    // Colours are read in client coordinates and the bar is 19 pixels high, so y = 2 - 19 = -17 is
    // surface row 2, inside the first item.
    EXPECT_EQ(m.h.color(m.main, 2, 2 - 19), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(m.commands().empty());
    m.release(run);
    EXPECT_EQ(m.commands(), Ids{11});
    EXPECT_EQ(m.h.color(m.main, 2, 2 - 19), GetSysColor(COLOR_MENU));
}

TEST(MenuMouse, ReleasingAwayFromAPressedCommandSendsNothing) {
    MenuProbe m;
    m.press(centre(m.bar[0]));
    // The release point is in the client area, away from the pressed item, which cancels the
    // command.
    m.move(POINT{150, 120});
    m.release(POINT{150, 120});
    EXPECT_TRUE(m.commands().empty());
    m.h.key('A');
    EXPECT_EQ(count(WM_KEYDOWN), 1u);  // the menu let go of the keyboard
}

TEST(MenuMouse, PressOutsideClosesEverythingAndIsNotPassedOn) {
    MenuProbe m;
    auto before = m.pixels();
    m.click(centre(m.bar[1]));
    ASSERT_TRUE(popup_shows(m, menu_probe::kKind, before));
    // This press only closes the popup. The same click repeated below reaches the window, which
    // shows that just the closing one was swallowed.
    m.click(POINT{200, 150});
    EXPECT_EQ(m.pixels(), before);
    EXPECT_TRUE(m.commands().empty());
    EXPECT_EQ(count(WM_LBUTTONDOWN), 0u);
    m.click(POINT{200, 150});
    EXPECT_EQ(count(WM_LBUTTONDOWN), 1u);
}

TEST(MenuMouse, PressOnTheOpenItemClosesIt) {
    MenuProbe m;
    auto before = m.pixels();
    m.click(centre(m.bar[1]));
    m.click(centre(m.bar[1]));
    EXPECT_EQ(m.pixels(), before);
    // Still one: the closing press did not start a second round of tracking.
    EXPECT_EQ(count(WM_INITMENU), 1u);
}

TEST(MenuMouse, MovingAlongTheBarSwitchesPopups) {
    MenuProbe m;
    auto before = m.pixels();
    m.click(centre(m.bar[1]));
    // No button is pressed here; with a popup already open, moving over another item is enough to
    // switch.
    m.move(centre(m.bar[2]));
    EXPECT_TRUE(popup_shows(m, menu_probe::kHelp, before));
    // The two frames can overlap, because Help is shifted left to fit the surface. The check
    // therefore stops at Help's left edge, where its popup may cover the old one.
    RECT kind = m.popup(menu_probe::kKind).frame, help = m.popup(menu_probe::kHelp).frame;
    // What only the Kind popup covered is back.
    EXPECT_EQ(m.changed(before, RECT{kind.left, kind.top, std::min(kind.right, help.left), kind.bottom}), 0);
    m.click(centre(m.popup(menu_probe::kHelp).items[1]));
    EXPECT_EQ(m.commands(), Ids{32});
}

TEST(MenuMouse, GreyedItemIsNotChosen) {
    MenuProbe m;
    // Item 22 is the second in the Kind popup, the one clicked first below.
    grey(m, 22);
    auto before = m.pixels();
    m.click(centre(m.bar[1]));
    m.click(centre(m.popup(menu_probe::kKind).items[1]));
    EXPECT_TRUE(m.commands().empty());
    EXPECT_TRUE(popup_shows(m, menu_probe::kKind, before));  // still open
    // The refused click left the popup open, so the next item can be chosen without reopening it.
    m.click(centre(m.popup(menu_probe::kKind).items[2]));
    EXPECT_EQ(m.commands(), Ids{23});
}

TEST(MenuMouse, NothingOpensOnADisabledWindow) {
    MenuProbe m;
    m.h.call([&] { EnableWindow(m.main, FALSE); });
    auto before = m.pixels();
    // Tries all three ways in: the mouse, F10 and Alt with a mnemonic.
    m.click(centre(m.bar[1]));
    m.h.key(VK_F10);
    m.h.key('K', false, false, true);
    EXPECT_EQ(m.pixels(), before);
    EXPECT_EQ(count(WM_INITMENU), 0u);
}

TEST(MenuTracking, TimersAndPaintsGoOnWhileAPopupIsOpen) {
    MenuProbe m({.on_create = [](HWND w) { SetTimer(w, 5, 100, nullptr); }});
    auto before = m.pixels();
    m.click(centre(m.bar[1]));
    size_t ticks = count(WM_TIMER);
    m.h.advance(1000);
    // A 100 ms timer fires about ten times in 1000 ms; nine allows for where the first tick falls.
    EXPECT_GE(count(WM_TIMER) - ticks, 9u);
    EXPECT_TRUE(popup_shows(m, menu_probe::kKind, before));
    m.h.call([&] { InvalidateRect(m.main, nullptr, TRUE); });
    EXPECT_TRUE(probe::program().saw(WM_PAINT));
    EXPECT_TRUE(m.commands().empty());
}

TEST(MenuTracking, WindowDestroyedWhileTrackingEndsIt) {
    // The first tick, due at 100 ms, destroys the window while the popup is open, and advancing
    // 150 ms takes in that tick.
    MenuProbe m({.on_create = [](HWND w) { SetTimer(w, 5, 100, nullptr); },
                 .handle = [](HWND w, UINT msg, WPARAM, LPARAM, LRESULT& result) {
                     if (msg != WM_TIMER) return false;
                     DestroyWindow(w);
                     result = 0;
                     return true;
                 }});
    m.click(centre(m.bar[1]));
    m.h.advance(150);
    EXPECT_TRUE(m.h.finished());
    EXPECT_TRUE(m.commands().empty());
}

namespace {

struct Key {
    UINT vk;
    // True when the key is pressed with Alt held; Alt pressed alone is VK_MENU with this left
    // false.
    bool alt = false;
};

struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    // The command ids expected in order, empty when the sequence only opens and leaves the menu.
    Ids commands;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Run sends 11 straight from the bar, Kind holds 21 to 23 and Help starts at 31. In the first row
// Right moves to Kind, the first Down opens it on 21, the second reaches 22 and Enter sends it.
// Alt+K opens Kind with 21 already selected, so three Downs pass 22 and 23 and wrap to 21. Left
// and Right wrap along the bar too. An open popup takes two Escs to leave, the bar alone takes
// one.
const KeyCase kKeyCases[] = {
    {"F10 Right Down Down Enter", {{VK_F10}, {VK_RIGHT}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {22}},
    {"Alt+K T", {{'K', true}, {'T'}}, {22}},
    {"Alt Esc", {{VK_MENU}, {VK_ESCAPE}}, {}},
    {"Alt+R", {{'R', true}}, {11}},
    {"Alt+Z", {{'Z', true}}, {}},
    {"F10 Enter", {{VK_F10}, {VK_RETURN}}, {11}},
    {"F10 Down Enter", {{VK_F10}, {VK_DOWN}, {VK_RETURN}}, {11}},
    {"F10 Left Down Enter", {{VK_F10}, {VK_LEFT}, {VK_DOWN}, {VK_RETURN}}, {31}},
    {"F10 Left Right Enter", {{VK_F10}, {VK_LEFT}, {VK_RIGHT}, {VK_RETURN}}, {11}},
    {"Alt+K Right Enter", {{'K', true}, {VK_RIGHT}, {VK_RETURN}}, {31}},
    {"Alt+K Right Right Right Enter", {{'K', true}, {VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}, {VK_RETURN}}, {21}},
    {"Alt+K Up Enter", {{'K', true}, {VK_UP}, {VK_RETURN}}, {23}},
    {"Alt+K Down Down Down Enter", {{'K', true}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {21}},
    {"Alt+K Esc Down Enter", {{'K', true}, {VK_ESCAPE}, {VK_DOWN}, {VK_RETURN}}, {21}},
    {"Alt+K Esc Esc", {{'K', true}, {VK_ESCAPE}, {VK_ESCAPE}}, {}},
    {"F10 K H", {{VK_F10}, {'K'}, {'H'}}, {23}},
    {"F10 Z Esc", {{VK_F10}, {'Z'}, {VK_ESCAPE}}, {}},
    {"Alt+K Z Esc Esc", {{'K', true}, {'Z'}, {VK_ESCAPE}, {VK_ESCAPE}}, {}},
    {"F10 F10", {{VK_F10}, {VK_F10}}, {}},
    {"Alt Alt", {{VK_MENU}, {VK_MENU}}, {}},
};

}  // namespace

class MenuKeyboard : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeyboard, KeySequenceChoosesItsItem) {
    const KeyCase& c = GetParam();
    MenuProbe m;
    auto before = m.pixels();
    // Keys go in one at a time, each acting on the menu state the previous one left.
    for (const Key& k : c.keys) m.h.key(k.vk, false, false, k.alt);
    EXPECT_EQ(m.commands(), c.commands);
    // Every key went to the menu, none to the window (the release of the key
    // that closed the menu comes after it), and the menu is gone.
    EXPECT_EQ(count(WM_KEYDOWN) + count(WM_CHAR), 0u);
    EXPECT_EQ(m.pixels(), before);
    // A plain key now reaches the window, so the menu has given the keyboard back.
    m.h.key('A');
    EXPECT_EQ(count(WM_KEYDOWN), 1u);
}

// Test names may hold only letters, digits and underscores, while the row names contain spaces and
// plus signs, so CaseName supplies the names.
INSTANTIATE_TEST_SUITE_P(Sequences, MenuKeyboard, ::testing::ValuesIn(kKeyCases), orv::testing::CaseName());

TEST(MenuKeyboard, LoneAltHighlightsTheFirstItemWithoutOpeningIt) {
    MenuProbe m;
    auto before = m.pixels();
    m.h.key(VK_MENU);
    EXPECT_EQ(m.h.color(m.main, 2, 2 - 19), GetSysColor(COLOR_HIGHLIGHT));
    // Everything below the 19-pixel bar is unchanged, so no popup has opened.
    EXPECT_EQ(m.changed(before, RECT{0, 19, 400, 300}), 0);
    m.h.key(VK_RIGHT);
    EXPECT_EQ(m.h.color(m.main, 2, 2 - 19), GetSysColor(COLOR_MENU));
    // The highlight has moved to the second item, sampled two pixels in from its left edge.
    EXPECT_EQ(m.h.color(m.main, int(m.bar[1].left) + 2, 2 - 19), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(m.changed(before, RECT{0, 19, 400, 300}), 0);
    m.h.key(VK_ESCAPE);
    EXPECT_EQ(m.pixels(), before);
    // The first Esc left the bar: the second reaches the window.
    m.h.key(VK_ESCAPE);
    ASSERT_EQ(count(WM_KEYDOWN), 1u);
    // The one key received is the second Esc; the menu kept Alt, Right and the first Esc.
    EXPECT_EQ(probe::program().of(WM_KEYDOWN)[0].wParam, WPARAM(VK_ESCAPE));
    EXPECT_TRUE(m.commands().empty());
}

TEST(MenuKeyboard, GreyedItemsAreSkippedAndTheirMnemonicIgnored) {
    MenuProbe m;
    grey(m, 22);
    m.h.key('K', false, false, true);
    // T is the mnemonic of item 22, which is greyed, so nothing is sent and the popup stays open.
    m.h.key('T');
    EXPECT_TRUE(m.commands().empty());
    // The selection starts on 21, and Down passes over the greyed 22 to land on 23.
    m.h.key(VK_DOWN);
    m.h.key(VK_RETURN);
    EXPECT_EQ(m.commands(), Ids{23});
}
