// List boxes: entry order, message results and errors, selection by mouse
// and keys, notifications, scrolling and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "controls_host.h"
#include "platform/gdi/font.h"
#include "tests/support/case_name.h"

using orv::testing::Harness;

namespace {

constexpr RECT kBox{20, 20, 146, 180};  // 126 x 160, like the player's lists
constexpr DWORD kPlayerStyle = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

HWND g_list = nullptr;

// WS_EX_STATICEDGE and WS_BORDER together give the 2-pixel frame that row_y() and page() assume. A
// test passing ex_style 0 has a 1-pixel frame and must work out its own positions.
void start_with_list(Harness& h, DWORD style, DWORD ex_style = WS_EX_STATICEDGE, RECT r = kBox) {
    host::start(h, {.on_create = [=](HWND w) { g_list = host::listbox(w, 501, r, style, ex_style); }});
}

LRESULT send(Harness& h, UINT m, WPARAM wp = 0, LPARAM lp = 0) {
    return h.call([=] { return SendMessageA(g_list, m, wp, lp); });
}

LRESULT add(Harness& h, const std::string& text) { return send(h, LB_ADDSTRING, 0, LPARAM(text.c_str())); }

// The extra byte is for the terminator. For a bad index LB_GETTEXTLEN returns -1, so the size
// wraps to 0, and the LB_ERR from LB_GETTEXT is raised to 0, giving an empty string.
std::string text_at(Harness& h, int index) {
    std::string buf(size_t(send(h, LB_GETTEXTLEN, WPARAM(index))) + 1, '\0');
    LRESULT n = send(h, LB_GETTEXT, WPARAM(index), LPARAM(buf.data()));
    buf.resize(size_t(std::max<LRESULT>(n, 0)));
    return buf;
}

std::vector<std::string> entries(Harness& h) {
    std::vector<std::string> out;
    for (int i = 0; i < int(send(h, LB_GETCOUNT)); ++i) out.push_back(text_at(h, i));
    return out;
}

// The handle is compared as well as the id, so a command sent without the list's handle is not
// taken for its notification.
size_t notifications(WORD code) {
    size_t n = 0;
    for (const host::Command& c : host::host().commands)
        if (c.id == 501 && c.code == code && c.control == g_list) ++n;
    return n;
}

// A row is as high as the system font. Positions in the tests are derived from this so that they
// hold for whatever font is loaded.
int item_height() { return orv::gdi::Font::system()->height(); }

// The client y of the middle of visible row `row` (frame of 2 pixels).
int row_y(int row) { return 2 + row * item_height() + item_height() / 2; }

// Rows that show whole in the 160-pixel box with its 2-pixel frame.
int page() { return (160 - 4) / item_height(); }

// Numbers are padded to three digits so that text order is also number order in a sorted list.
// Each call starts again at 000, so a second call adds duplicates.
void fill(Harness& h, int n) {
    h.call([=] {
        char text[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(text, sizeof text, "entry %03d", i);
            SendMessageA(g_list, LB_ADDSTRING, 0, LPARAM(text));
        }
    });
}

// ---- order ----

struct OrderCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> sorted;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ListOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ListOrder, SortedListOrdersCaseInsensitivelyAndStably) {
    Harness h;
    start_with_list(h, kPlayerStyle | LBS_SORT);
    for (const std::string& s : GetParam().added) add(h, s);
    EXPECT_EQ(entries(h), GetParam().sorted);
}

// '_' lies between the capitals and the small letters in ASCII, so "_a" comes before "B" only if
// letters are folded to lower case. High bytes come after "zz" only if bytes are compared
// unsigned.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListOrder,
    ::testing::Values(
        OrderCase{"mixedCase", {"b.wav", "C.WAV", "a.wav", "B.wav"}, {"a.wav", "b.wav", "B.wav", "C.WAV"}},
        OrderCase{"bracketsBeforeLetters",
                  {"song.wav", "[music]", "Zed.wav", "[-c-]", "[..]"},
                  {"[-c-]", "[..]", "[music]", "song.wav", "Zed.wav"}},
        OrderCase{"underscoreBeforeFoldedLetters", {"B", "_a", "a"}, {"_a", "a", "B"}},
        OrderCase{"equalKeysKeepTheirOrder", {"x", "X", "x", "X"}, {"x", "X", "x", "X"}},
        OrderCase{"prefixFirst", {"abc", "ab", "ABCD", ""}, {"", "ab", "abc", "ABCD"}},
        OrderCase{"highBytesAfterAscii", {"\xc3\xa9t\xc3\xa9", "zz", "\xff"}, {"zz", "\xc3\xa9t\xc3\xa9", "\xff"}}),
    orv::testing::CaseName());

TEST(ListOrder, ManyEntriesInRandomOrderReturnTheirSortedPositions) {
    Harness h;
    start_with_list(h, kPlayerStyle | LBS_SORT);
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<std::string> reference;
    h.call([&] {
        for (int i = 0; i < 3000; ++i) {
            std::string s = (rng() % 2 ? "Track " : "track ") + std::to_string(rng() % 1000);
            LRESULT at = SendMessageA(g_list, LB_ADDSTRING, 0, LPARAM(s.c_str()));
            auto fold = [](std::string t) {
                for (char& c : t) c = char(std::tolower((unsigned char)c));
                return t;
            };
            // upper_bound puts a new entry after those with an equal key, which is the stable
            // order the list must keep. "track 5" added after "Track 5" goes behind it.
            auto pos = std::upper_bound(reference.begin(), reference.end(), s,
                                        [&](const std::string& a, const std::string& b) { return fold(a) < fold(b); });
            // A failed ASSERT leaves only this lambda, so the comparison after the call still runs
            // and shows how the lists differ.
            ASSERT_EQ(at, pos - reference.begin());
            reference.insert(pos, s);
        }
    });
    EXPECT_EQ(entries(h), reference);
    // Deleting most of them, front chunks emptied first, keeps the rest in place.
    h.call([&] {
        for (size_t i = 0; i < 2500; ++i) {
            // Steps through the shrinking list seven at a time. At i = 374 the index is 2618 of
            // 2626 entries, and at i = 375 it is 2625 % 2625 = 0, back at the front. In the end
            // 500 entries are left.
            size_t at = (i * 7) % reference.size();
            // LB_DELETESTRING returns how many entries remain.
            ASSERT_EQ(SendMessageA(g_list, LB_DELETESTRING, at, 0), LRESULT(reference.size() - 1));
            reference.erase(reference.begin() + long(at));
        }
    });
    EXPECT_EQ(entries(h), reference);
    // "zzz" sorts after anything starting with "track", so its position is the old count. This
    // checks that insertion still works after the many deletions.
    EXPECT_EQ(add(h, "zzz"), LRESULT(reference.size()));
}

TEST(ListOrder, UnsortedListKeepsTheOrderAddedAndInsertsWhereAsked) {
    Harness h;
    start_with_list(h, kPlayerStyle | WS_HSCROLL);
    EXPECT_EQ(add(h, "b"), 0);
    EXPECT_EQ(add(h, "A"), 1);
    EXPECT_EQ(send(h, LB_INSERTSTRING, 1, LPARAM("mid")), 1);
    // Index -1 means at the end, here position 3. Index 9 is past the end of the four entries and
    // must fail without adding anything.
    EXPECT_EQ(send(h, LB_INSERTSTRING, WPARAM(-1), LPARAM("end")), 3);
    EXPECT_EQ(send(h, LB_INSERTSTRING, 9, LPARAM("bad")), LB_ERR);
    EXPECT_EQ(entries(h), (std::vector<std::string>{"b", "mid", "A", "end"}));
}

// ---- messages ----

TEST(ListMessages, ResultsAndErrors) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    EXPECT_EQ(send(h, LB_GETCOUNT), 0);
    EXPECT_EQ(send(h, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(h, LB_SETCURSEL, 0), LB_ERR);
    for (const char* s : {"zero", "one", "two", "three"}) add(h, s);

    struct Case {
        UINT message;
        WPARAM wp;
        LRESULT result;
    };
    // The rows run in order on one list, so each depends on those before it. Selection 3 becomes 2
    // when entry 0 is deleted; deleting entry 2 then clears it and leaves two entries, so top
    // index 1 is accepted and 2 is not.
    const Case cases[] = {
        {LB_GETCOUNT, 0, 4},        {LB_SETCURSEL, 2, 2},   {LB_GETCURSEL, 0, 2},
        {LB_GETTEXTLEN, 3, 5},      {LB_GETTEXTLEN, 4, LB_ERR}, {LB_GETTEXTLEN, WPARAM(-1), LB_ERR},
        {LB_SETCURSEL, 7, LB_ERR},  {LB_GETCURSEL, 0, LB_ERR},  // a bad index clears the selection
        {LB_SETCURSEL, 1, 1},       {LB_SETCURSEL, WPARAM(-1), LB_ERR}, {LB_GETCURSEL, 0, LB_ERR},
        {LB_SETCURSEL, 3, 3},       {LB_DELETESTRING, 0, 3},   {LB_GETCURSEL, 0, 2},  // follows its entry
        {LB_DELETESTRING, 2, 2},    {LB_GETCURSEL, 0, LB_ERR}, {LB_DELETESTRING, 5, LB_ERR},
        {LB_GETTOPINDEX, 0, 0},     {LB_SETTOPINDEX, 1, LB_OKAY}, {LB_SETTOPINDEX, 2, LB_ERR},
        {LB_GETITEMHEIGHT, 0, item_height()},
        {LB_RESETCONTENT, 0, LB_OKAY}, {LB_GETCOUNT, 0, 0},  {LB_GETCURSEL, 0, LB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(h, c.message, c.wp), c.result) << "message 0x" << std::hex << c.message << " wParam " << c.wp;
}

TEST(ListMessages, GetTextCopiesExactBytesAndWritesNothingForABadIndex) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    // Contains bytes that are not valid UTF-8; the list must hand them back unchanged, neither
    // replaced nor cut off.
    const std::string odd = "caf\xc3\xa9 \xff\xfe.wav";
    add(h, odd);
    char buf[32];
    std::fill(std::begin(buf), std::end(buf), 'Z');
    EXPECT_EQ(send(h, LB_GETTEXT, 0, LPARAM(buf)), LRESULT(odd.size()));
    EXPECT_EQ(std::string(buf), odd);
    // The filler makes any stray write visible, even a lone terminator for the refused indices.
    std::fill(std::begin(buf), std::end(buf), 'Z');
    EXPECT_EQ(send(h, LB_GETTEXT, 1, LPARAM(buf)), LB_ERR);
    EXPECT_EQ(send(h, LB_GETTEXT, WPARAM(-1), LPARAM(buf)), LB_ERR);
    EXPECT_TRUE(std::all_of(std::begin(buf), std::end(buf), [](char c) { return c == 'Z'; }));
    EXPECT_EQ(send(h, LB_GETTEXT, 0, 0), LB_ERR);
    EXPECT_EQ(send(h, LB_ADDSTRING, 0, 0), LB_ERR);
}

TEST(ListMessages, SetCurSelScrollsTheSelectionIntoView) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 40);
    EXPECT_EQ(send(h, LB_SETCURSEL, 30), 30);
    int top = int(send(h, LB_GETTOPINDEX));
    // Together the two checks say that entry 30 is among the rows shown whole, without fixing
    // which row it is on.
    EXPECT_LE(top, 30);
    EXPECT_GT(top + page(), 30);
    EXPECT_EQ(notifications(LBN_SELCHANGE), 0u);  // only the user's changes are reported
}

// ---- selection ----

TEST(ListSelection, ClickSelectsTakesTheFocusAndNotifies) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 5);
    h.click(g_list, 30, row_y(2));
    EXPECT_EQ(send(h, LB_GETCURSEL), 2);
    EXPECT_EQ(GetFocus(), g_list);
    EXPECT_EQ(notifications(LBN_SELCHANGE), 1u);
    h.click(g_list, 30, row_y(2));
    EXPECT_EQ(notifications(LBN_SELCHANGE), 1u);  // no change, no news
    h.click(g_list, 30, row_y(8));               // below the last entry
    EXPECT_EQ(send(h, LB_GETCURSEL), 2);
}

TEST(ListSelection, WithoutNotifyStyleNothingIsReported) {
    Harness h;
    start_with_list(h, WS_BORDER | WS_VSCROLL);
    fill(h, 5);
    h.click(g_list, 30, row_y(1));
    // A list without LBS_NOTIFY still changes its selection; only the commands to the parent are
    // left out.
    h.double_click(g_list, 30, row_y(1));
    EXPECT_EQ(send(h, LB_GETCURSEL), 1);
    EXPECT_TRUE(host::host().commands.empty());
}

TEST(ListSelection, DoubleClickNotifiesWithNotifyStyle) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 5);
    h.double_click(g_list, 30, row_y(3));
    EXPECT_EQ(notifications(LBN_DBLCLK), 1u);
    EXPECT_EQ(send(h, LB_GETCURSEL), 3);
}

TEST(ListSelection, DoubleClickOnTheScrollBarIsNoDoubleClickOfTheList) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 30);
    // x = 116 is inside the 16-pixel scroll bar, which ends at the 2-pixel frame on the right.
    h.double_click(g_list, 126 - 10, 80);
    EXPECT_EQ(notifications(LBN_DBLCLK), 0u);
}

// Expected positions are written as a constant plus a multiple of the page size, because the
// number of rows depends on the font and is known only when the test runs.
struct KeyCase {
    const char* name;
    std::vector<UINT> keys;
    int selected;  // plus `page_steps` times (page - 1)
    int page_steps;
    int top;  // plus `top_pages` times page
    int top_pages;
    size_t notified;  // LBN_SELCHANGE sent
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ListKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ListKeys, MoveTheSelection) {
    const KeyCase& c = GetParam();
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 40);
    h.call([] { SetFocus(g_list); });
    for (UINT vk : c.keys) h.key(vk);
    // A page key moves by one row less than a page. With 9 rows, End then Page Up gives 39 - 8 =
    // 31, and the top is 40 - 9 = 31.
    int selected = c.selected + c.page_steps * (page() - 1);
    EXPECT_EQ(send(h, LB_GETCURSEL), selected);
    int top = int(send(h, LB_GETTOPINDEX));
    EXPECT_TRUE(selected >= top && selected < top + page());
    EXPECT_EQ(top, c.top + c.top_pages * page());
    EXPECT_EQ(notifications(LBN_SELCHANGE), c.notified);
}

// Only real changes are notified, so a key that meets either end adds nothing to the count. With 9
// rows, two Page Downs from 0 reach 16 and the top becomes 9 - 1 = 8, just enough to show the
// selection as the last row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListKeys,
    ::testing::Values(KeyCase{"firstDownSelectsTheFirst", {VK_DOWN}, 0, 0, 0, 0, 1},
                      KeyCase{"downDown", {VK_DOWN, VK_DOWN}, 1, 0, 0, 0, 2},
                      KeyCase{"upStopsAtTheTop", {VK_DOWN, VK_UP, VK_UP}, 0, 0, 0, 0, 1},
                      KeyCase{"end", {VK_END}, 39, 0, 40, -1, 1},
                      KeyCase{"endThenHome", {VK_END, VK_HOME}, 0, 0, 0, 0, 2},
                      KeyCase{"homeWithNothingSelected", {VK_HOME}, 0, 0, 0, 0, 1},
                      KeyCase{"pageDown", {VK_HOME, VK_NEXT}, 0, 1, 0, 0, 2},
                      KeyCase{"pageDownTwice", {VK_HOME, VK_NEXT, VK_NEXT}, 0, 2, -1, 1, 3},
                      KeyCase{"pageUpFromEnd", {VK_END, VK_PRIOR}, 39, -1, 40, -1, 2},
                      KeyCase{"pageUpStopsAtTheTop", {VK_DOWN, VK_DOWN, VK_PRIOR}, 0, 0, 0, 0, 3},
                      KeyCase{"pageDownStopsAtTheEnd", {VK_END, VK_NEXT}, 39, 0, 40, -1, 1},
                      KeyCase{"downStopsAtTheEnd", {VK_END, VK_DOWN}, 39, 0, 40, -1, 1},
                      KeyCase{"upFromTheEndKeepsTheTop", {VK_END, VK_UP}, 38, 0, 40, -1, 2},
                      KeyCase{"rightAndLeftAsDownAndUp", {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_LEFT}, 1, 0, 0, 0, 4}),
    orv::testing::CaseName());

TEST(ListKeys, ScrolledAwayTheNextKeyBringsTheSelectionBack) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 40);
    h.call([] { SetFocus(g_list); });
    h.key(VK_DOWN);
    // Moves the view without touching the selection, which stays at 0 and is now out of sight.
    send(h, LB_SETTOPINDEX, 30);
    h.key(VK_DOWN);
    EXPECT_EQ(send(h, LB_GETCURSEL), 1);
    // The view goes back only as far as needed, so the new selection becomes the top row and the
    // top is 1, not 0.
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 1);
}

TEST(ListKeys, AnEmptyListTakesNoKeyButShowsTheFocus) {
    const UINT kEveryKey[] = {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, 'A', VK_RETURN, VK_DELETE};
    Harness h;
    start_with_list(h, kPlayerStyle);
    // The first round is sent while the list does not have the focus; the same keys are repeated
    // below with the focus on it.
    for (UINT vk : kEveryKey) h.key(vk);
    EXPECT_EQ(send(h, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 0);
    EXPECT_EQ(notifications(LBN_SELCHANGE), 0u);
    // (2, 2) is the first pixel inside the frame and so the corner of the first row, where a focus
    // frame would show.
    EXPECT_EQ(h.color(g_list, 2, 2), GetSysColor(COLOR_WINDOW));
    h.call([] { SetFocus(g_list); });
    for (UINT vk : kEveryKey) h.key(vk);
    EXPECT_EQ(send(h, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(notifications(LBN_SELCHANGE) + notifications(LBN_DBLCLK), 0u);
    EXPECT_EQ(h.color(g_list, 2, 2), GetSysColor(COLOR_WINDOWTEXT)) << "the focus frame on the first row";
    add(h, "one");
    EXPECT_EQ(h.color(g_list, 2, 2), GetSysColor(COLOR_WINDOWTEXT)) << "now on the entry there";
}

TEST(ListSelection, TypeAheadFindsTheNextEntryByItsFirstLetter) {
    Harness h;
    start_with_list(h, kPlayerStyle | LBS_SORT);
    for (const char* s : {"apple", "banana", "Blueberry", "cherry", "[..]"}) add(h, s);
    h.call([] { SetFocus(g_list); });
    struct Step {
        UINT vk;
        bool shift;
        int selected;
    };
    // Sorted, the entries are "[..]" 0, apple 1, banana 2, Blueberry 3 and cherry 4. B goes to 2,
    // then 3, then wraps to 2; C gives 4, Q finds nothing and A wraps to 1. That makes five
    // changes for six keys.
    for (Step s : {Step{'B', false, 2}, Step{'B', true, 3}, Step{'B', false, 2}, Step{'C', false, 4},
                   Step{'Q', false, 4}, Step{'A', false, 1}}) {
        h.key(s.vk, s.shift);
        EXPECT_EQ(send(h, LB_GETCURSEL), s.selected) << char(s.vk);
    }
    EXPECT_EQ(notifications(LBN_SELCHANGE), 5u);
}

struct LetterCase {
    const char* name;
    std::vector<UINT> letters;
    int selected;
    int top;  // plus `top_pages` times page
    int top_pages;
    size_t notified;
};
void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

class ListLetters : public ::testing::TestWithParam<LetterCase> {};

// 40 entries "entry 000" to "entry 039", then "Zebra" and "zoo" at 40 and 41.
TEST_P(ListLetters, SelectTheNextEntryWithThatFirstLetter) {
    const LetterCase& c = GetParam();
    Harness h;
    start_with_list(h, kPlayerStyle | LBS_SORT);
    fill(h, 40);
    // Added in the wrong order on purpose; sorting puts "Zebra" at 40 and "zoo" at 41.
    add(h, "zoo");
    add(h, "Zebra");
    h.call([] { SetFocus(g_list); });
    for (UINT vk : c.letters) h.key(vk);
    EXPECT_EQ(send(h, LB_GETCURSEL), c.selected);
    // With 9 rows, the first Z selects 40 and gives a top of 41 - 9 = 32. The second selects 41
    // with a top of 33. The third returns to 40, which is already in view, so the top stays at 33.
    EXPECT_EQ(send(h, LB_GETTOPINDEX), c.top + c.top_pages * page());
    EXPECT_EQ(notifications(LBN_SELCHANGE), c.notified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListLetters,
    ::testing::Values(LetterCase{"withNothingSelectedTheCaretEntryItself", {'E'}, 0, 0, 0, 1},
                      LetterCase{"nextAfterTheSelection", {'E', 'E'}, 1, 0, 0, 2},
                      LetterCase{"scrolledIntoView", {'Z'}, 40, 41, -1, 1},
                      LetterCase{"anyCase", {'Z', 'Z'}, 41, 42, -1, 2},
                      LetterCase{"wrapsToTheFirst", {'Z', 'Z', 'Z'}, 40, 42, -1, 3},
                      LetterCase{"wrapsAroundTheEnd", {'Z', 'E'}, 0, 0, 0, 2},
                      LetterCase{"noMatchChangesNothing", {'E', 'Q', '7'}, 0, 0, 0, 1}),
    orv::testing::CaseName());

// ---- scrolling and drawing ----

COLORREF row_color(Harness& h, int row) { return h.color(g_list, 100, row_y(row)); }

TEST(ListScroll, WheelScrollsThreeLinesANotchAndTheSelectionStaysOnItsEntry) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 40);
    send(h, LB_SETCURSEL, 4);
    // row_color() reads at x = 100, to the right of these short texts, so it sees the row's
    // background and not a letter.
    EXPECT_EQ(row_color(h, 4), GetSysColor(COLOR_HIGHLIGHT));
    h.wheel(g_list, 30, 30, -1);
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 3);
    // With the top at 3, entry 4 is on visible row 1; the highlight has to move with the entry.
    EXPECT_EQ(row_color(h, 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(row_color(h, 4), GetSysColor(COLOR_WINDOW));
    h.wheel(g_list, 30, 30, -2);
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 9);
    // Entry 4 is now above the top at 9, so no visible row may be highlighted.
    for (int row = 0; row < page(); ++row) EXPECT_EQ(row_color(h, row), GetSysColor(COLOR_WINDOW)) << row;
    // Five notches back would be 15 lines, more than the 9 there are, so the top stops at 0. The
    // large turn after it stops at the last full page in the same way.
    h.wheel(g_list, 30, 30, 5);
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 0);
    h.wheel(g_list, 30, 30, -100);
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 40 - page());
    EXPECT_EQ(send(h, LB_GETCURSEL), 4);
}

TEST(ListScroll, ScrollBarArrowsPagesAndThumb) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 40);
    // The middle of the 16-pixel bar, measured from the right edge past the 2-pixel frame.
    const int bar_x = 126 - 2 - 8;
    h.click(g_list, bar_x, 2 + 8);  // up arrow at the top: nothing to do
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 0);
    h.click(g_list, bar_x, 160 - 2 - 8);  // down arrow
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 1);
    // Four pixels above the 16-pixel down arrow, so the click falls on the track and scrolls by a
    // page.
    h.click(g_list, bar_x, 160 - 2 - 20);  // track below the thumb
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 1 + page());
    h.click(g_list, bar_x, 2 + 18);  // track above the thumb
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 1);
    // Scrolling with the bar must not take the focus, unlike a click on an entry.
    EXPECT_NE(GetFocus(), g_list);

    // Dragging the thumb from the top of the track to its bottom reaches the end.
    send(h, LB_SETTOPINDEX, 0);
    // Three pixels below the up arrow is on the thumb only while the top index is 0, hence the
    // reset before it.
    h.mouse_down(g_list, bar_x, 2 + 16 + 3);
    h.mouse_move(g_list, bar_x, 60);
    int middle = int(send(h, LB_GETTOPINDEX));
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 40 - page());
    // y = 400 is far below the 160-pixel box. The drag goes on outside the list, and the position
    // is held at the end of the range.
    h.mouse_move(g_list, bar_x, 400);
    h.mouse_up(g_list, bar_x, 400);
    EXPECT_EQ(send(h, LB_GETTOPINDEX), 40 - page());
    EXPECT_EQ(send(h, LB_GETCURSEL), LB_ERR);
}

TEST(ListScroll, VScrollMessagesMoveTheTopIndex) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 40);
    struct Case {
        WPARAM wp;
        LRESULT top;
    };
    // Each step starts from the top the one before left: 1, then a page further, one line back, a
    // page back to 0, and the end. The codes made with MAKEWPARAM carry a position in the high
    // word; 12 is taken as it is and 999 is cut to the last full page.
    for (Case c : {Case{1, 1}, Case{3, 1 + page()}, Case{0, page()}, Case{2, 0}, Case{7, 40 - page()},
                   Case{MAKEWPARAM(5, 12), 12}, Case{6, 0}, Case{MAKEWPARAM(4, 999), 40 - page()}}) {
        send(h, WM_VSCROLL, c.wp);
        EXPECT_EQ(send(h, LB_GETTOPINDEX), c.top) << c.wp;
    }
}

TEST(ListDrawing, FrameEdgeAndDisabledScrollBarWhenEverythingFits) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 3);
    // The outer line is dark at the top left and light at the bottom right, which makes the box
    // look sunken. One pixel further in, the border has the same colour on both corners.
    EXPECT_EQ(h.color(g_list, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(h.color(g_list, 125, 159), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(h.color(g_list, 1, 1), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(h.color(g_list, 124, 158), GetSysColor(COLOR_WINDOWFRAME));
    // The track shows no thumb while nothing can scroll.
    for (int y = 2 + 16; y < 160 - 2 - 16; ++y) ASSERT_EQ(h.color(g_list, 116, y), GetSysColor(COLOR_3DLIGHT)) << y;
    // Makes 33 entries, more than fit, so the thumb has to appear in the track that was plain
    // before.
    fill(h, 30);
    int thumb = 0;
    for (int y = 2 + 16; y < 160 - 2 - 16; ++y) thumb += h.color(g_list, 116, y) == GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(thumb, 0);
}

TEST(ListDrawing, LongEntriesAreCutAtTheEdge) {
    Harness h;
    const std::string wide(60, 'W');
    // Without the static edge the frame is a single pixel, so the first row starts at y = 1.
    start_with_list(h, WS_BORDER | WS_VSCROLL, 0);
    add(h, wide);
    add(h, wide);
    // One row is selected and one is not, so both the highlight and the plain text are checked
    // against the edge.
    send(h, LB_SETCURSEL, 1);
    // The scroll bar's track and the parent right of the box keep their colours.
    for (int y = 2; y < 2 + 2 * item_height(); ++y) {
        // The 16 added to y skips the up arrow, so the pixel read is on the track, which has no
        // thumb because two entries fit.
        EXPECT_EQ(h.color(g_list, 116, y + 16), GetSysColor(COLOR_3DLIGHT)) << y;
        // kBox.right is the first column outside the box, so ink found there would have been drawn
        // over the parent.
        EXPECT_EQ(h.color(host::host().main, kBox.right, kBox.top + y), GetSysColor(COLOR_BTNFACE)) << y;
    }
    // Text reaches the right end of the entries' area.
    int ink = 0;
    // The entries' area ends at x = 108, where the 16-pixel bar and the 1-pixel border begin to
    // take up the 126. Ink at 107 shows that the text is cut at the edge and not earlier.
    for (int y = 1; y < 1 + item_height(); ++y) ink += h.color(g_list, 107, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(ink, 0);
}

TEST(ListDrawing, TheRowCutByTheBottomDrawsNothingOnTheFrame) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    h.call([] {
        // The text has strokes at the full height, an accented capital and letters below the
        // baseline, so a row drawn past its limit would leave ink on the frame.
        for (int i = 0; i < 20; ++i) SendMessageA(g_list, LB_ADDSTRING, 0, LPARAM("|||||||||||||||||||| \xC3\x89g_"));
    });
    // If the row height divided 156 exactly, no row would be cut and the test would prove nothing.
    // A height of 16, for example, leaves 12 pixels for the last row.
    ASSERT_NE((160 - 4) % item_height(), 0) << "a row must be cut for this test";
    for (int x = 2; x < 115; ++x) {
        EXPECT_EQ(h.color(g_list, x, 158), GetSysColor(COLOR_WINDOWFRAME)) << x;
        EXPECT_EQ(h.color(g_list, x, 159), GetSysColor(COLOR_BTNHIGHLIGHT)) << x;
    }
}

TEST(ListDrawing, FocusRectangleOnTheCaretEntryWhileFocused) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 5);
    send(h, LB_SETCURSEL, 1);
    // The first pixel line of entry 1. Its left end is the corner of the focus rectangle, which is
    // drawn in the highlighted text's colour because the entry is selected.
    const int top_of_row = 2 + item_height();
    EXPECT_EQ(h.color(g_list, 2, top_of_row), GetSysColor(COLOR_HIGHLIGHT));
    h.call([] { SetFocus(g_list); });
    EXPECT_EQ(h.color(g_list, 2, top_of_row), GetSysColor(COLOR_HIGHLIGHTTEXT));
    h.call([] { SetFocus(nullptr); });
    EXPECT_EQ(h.color(g_list, 2, top_of_row), GetSysColor(COLOR_HIGHLIGHT));
}

// ---- replacing the window procedure ----

WNDPROC g_previous = nullptr;
// Message numbers in the order they came, with the current selection put in directly behind each
// WM_LBUTTONUP.
std::vector<UINT> g_seen;

LRESULT CALLBACK Spy(HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
    g_seen.push_back(m);
    // Asks the old procedure directly, so the query itself is not recorded. It runs before the
    // button-up is passed on, so the value is what the earlier messages left.
    if (m == WM_LBUTTONUP) g_seen.push_back(UINT(CallWindowProcA(g_previous, hwnd, LB_GETCURSEL, 0, 0)));
    return CallWindowProcA(g_previous, hwnd, m, wp, lp);
}

TEST(ListSubclass, ReplacementProcedureSeesEachMessageFirst) {
    Harness h;
    start_with_list(h, kPlayerStyle);
    fill(h, 5);
    // SetWindowLongA returns the procedure it replaces, and Spy needs that to pass messages on.
    h.call([] { g_previous = WNDPROC(SetWindowLongA(g_list, GWL_WNDPROC, LONG(Spy))); });
    // The last argument selects the right button, as the WM_RBUTTONUP expected next shows.
    h.click(g_list, 30, row_y(1), 3);
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), WM_RBUTTONUP), g_seen.end());
    g_seen.clear();
    h.click(g_list, 30, row_y(2));
    auto up = std::find(g_seen.begin(), g_seen.end(), WM_LBUTTONUP);
    ASSERT_NE(up, g_seen.end());
    // Spy adds the selection right after the message, so the element behind `up` exists and holds
    // the index of the clicked row.
    EXPECT_EQ(*(up + 1), 2u);  // the selection is made by the time the button comes up
    EXPECT_EQ(send(h, LB_GETCOUNT), 5);  // list messages pass through
}

}  // namespace
