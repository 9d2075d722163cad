// IsDialogMessageA on a window laid out like the player's: Tab order,
// arrows, Esc, Enter and mnemonics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_host.h"
#include "tests/support/case_name.h"

using orv::testing::Harness;

namespace {

// kQueue has the same value as IDCANCEL. A command with that id may come from the list or from
// Esc, and only the notification code and the control handle tell them apart.
enum : int { kPlay = 101, kPause = 102, kSkip = 103, kExit = 105, kAdd = 106, kFiles = 501, kQueue = 2 };

// The handles of the current test's controls, which start_player_like() fills in anew for each
// window.
struct Layout {
    HWND play, pause, skip, exit, add, files, queue;
};
Layout g;

// Play and Skip start disabled; the lists are no tab stops.
void start_player_like(Harness& h) {
    // Controls are created in the order Tab is expected to visit them: Play, Pause, Skip, Exit,
    // Add, then the two lists. Moving a line here changes the expected sequences below. The focus
    // starts on Add, the last enabled tab stop.
    host::start(h, {.on_create = [](HWND w) {
        g.play = host::button(w, "&Play", kPlay, RECT{10, 200, 60, 224});
        EnableWindow(g.play, FALSE);
        g.pause = host::button(w, "Pa&use", kPause, RECT{70, 200, 120, 224});
        g.skip = host::button(w, "S&kip", kSkip, RECT{130, 200, 180, 224});
        EnableWindow(g.skip, FALSE);
        g.exit = host::button(w, "E&xit", kExit, RECT{190, 200, 240, 224});
        g.add = host::button(w, ">>", kAdd, RECT{150, 40, 185, 64});
        g.files = host::listbox(w, kFiles, RECT{10, 20, 136, 180}, WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY);
        g.queue = host::listbox(w, kQueue, RECT{250, 20, 376, 180}, WS_BORDER | WS_VSCROLL | LBS_NOTIFY);
        // The list sorts, so the indices are alpha 0, echo 1 and xray 2; the arrow and type-ahead
        // tests count on them.
        for (const char* s : {"alpha", "echo", "xray"}) SendMessageA(g.files, LB_ADDSTRING, 0, LPARAM(s));
        SetFocus(g.add);
    }});
}

// The ids in the order the window received the commands, so a comparison also catches extra or
// swapped ones.
std::vector<WORD> command_ids() {
    std::vector<WORD> ids;
    for (const host::Command& c : host::host().commands) ids.push_back(c.id);
    return ids;
}

struct KeyPress {
    UINT vk;
    bool shift = false;
};

struct FocusCase {
    const char* name;
    std::vector<KeyPress> keys;
    std::vector<int> focus_ids;  // the focused control's id after each key
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class DialogFocus : public ::testing::TestWithParam<FocusCase> {};

// Keys go through the program's loop and so through IsDialogMessageA. Moving the focus must not
// send a command, which the last check covers.
TEST_P(DialogFocus, MovesAmongEnabledTabStopsInCreationOrder) {
    Harness h;
    start_player_like(h);
    ASSERT_EQ(GetFocus(), g.add);
    std::vector<int> seen;
    for (KeyPress k : GetParam().keys) {
        h.key(k.vk, k.shift);
        // Id 0 stands for no focus at all, which no control here uses, so a lost focus shows up as
        // a mismatch.
        seen.push_back(GetFocus() ? int(GetWindowLongA(GetFocus(), GWL_ID)) : 0);
    }
    EXPECT_EQ(seen, GetParam().focus_ids);
    EXPECT_TRUE(host::host().commands.empty());
}

// From Add, Tab passes both lists, wraps, skips the disabled Play and lands on Pause, then skips
// Skip to reach Exit, then Add. Right and Down go forward, Left and Up go back.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogFocus,
    ::testing::Values(FocusCase{"tabWrapsSkippingDisabledAndLists", {{VK_TAB}, {VK_TAB}, {VK_TAB}}, {kPause, kExit, kAdd}},
                      FocusCase{"shiftTabGoesBack", {{VK_TAB, true}, {VK_TAB, true}, {VK_TAB, true}}, {kExit, kPause, kAdd}},
                      FocusCase{"arrowsLikeTab", {{VK_RIGHT}, {VK_DOWN}, {VK_LEFT}, {VK_UP}}, {kPause, kExit, kPause, kAdd}}),
    orv::testing::CaseName());

// The enabled state has to be read when the key arrives, since Skip was disabled when the window
// was built.
TEST(DialogFocus, EnabledButtonJoinsTheTabOrder) {
    Harness h;
    start_player_like(h);
    h.call([] { EnableWindow(g.skip, TRUE); });
    h.call([] { SetFocus(g.pause); });
    h.key(VK_TAB);
    EXPECT_EQ(GetFocus(), g.skip);
}

TEST(DialogFocus, FocusMarkMovesWithTheFocus) {
    Harness h;
    start_player_like(h);
    auto marked = [&](HWND w) { return h.color(w, 3, 3) == GetSysColor(COLOR_BTNTEXT); };
    EXPECT_TRUE(marked(g.add));
    h.key(VK_TAB);
    EXPECT_FALSE(marked(g.add));
    EXPECT_TRUE(marked(g.pause));
}

TEST(DialogFocus, ArrowsStayWithAListThatHasTheFocus) {
    Harness h;
    start_player_like(h);
    // The click lands on the first row and selects entry 0, which is why Down then gives 1.
    h.click(g.files, 30, 10);
    ASSERT_EQ(GetFocus(), g.files);
    h.key(VK_DOWN);
    EXPECT_EQ(GetFocus(), g.files);
    EXPECT_EQ(h.call([] { return SendMessageA(g.files, LB_GETCURSEL, 0, 0); }), 1);
    h.key(VK_TAB);  // Tab still leaves the list
    EXPECT_EQ(GetFocus(), g.pause);
}

TEST(DialogFocus, ListsThatAreTabStopsTakeTheirTurnInCreationOrder) {
    Harness h;
    start_player_like(h);
    h.call([] {
        // WS_TABSTOP is added to the current style, because writing it alone would clear the
        // list's other style bits.
        for (HWND list : {g.files, g.queue})
            SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) | WS_TABSTOP);
    });
    std::vector<int> seen;
    for (bool shift : {false, false, false, true, true, true}) {
        h.key(VK_TAB, shift);
        seen.push_back(int(GetWindowLongA(GetFocus(), GWL_ID)));
    }
    // Starting at Add: forward to the files list, the queue list and, past the disabled Play, to
    // Pause; then the same way back, ending at Add.
    EXPECT_EQ(seen, (std::vector<int>{kFiles, kQueue, kPause, kQueue, kFiles, kAdd}));
    h.call([] { SetFocus(g.files); });
    h.key(VK_DOWN);
    h.key(VK_RIGHT);
    EXPECT_EQ(GetFocus(), g.files) << "the arrows stay with the list";
}

// The list's own procedure, which KeepsEnter calls for each message; it must be set before the
// list gets another message.
WNDPROC g_list_proc = nullptr;
std::vector<WPARAM> g_keys_seen;

// A list that keeps Enter for itself, as a program's replacement procedure may.
LRESULT CALLBACK KeepsEnter(HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
    // The original procedure answers first and its flags are kept, so the list still asks for
    // arrows and characters as before.
    LRESULT result = CallWindowProcA(g_list_proc, hwnd, m, wp, lp);
    // lp points to a MSG only for WM_GETDLGCODE, and it can be null even then. For other messages
    // it is an unrelated value, so the test below checks the message before it reads through the
    // pointer.
    const MSG* msg = reinterpret_cast<const MSG*>(lp);
    if (m == WM_GETDLGCODE && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        result |= DLGC_WANTMESSAGE;
    if (m == WM_KEYDOWN) g_keys_seen.push_back(wp);
    return result;
}

TEST(DialogKeys, EnterGoesToAControlThatWantsTheMessage) {
    Harness h;
    start_player_like(h);
    h.call([] {
        g_list_proc = WNDPROC(SetWindowLongA(g.files, GWL_WNDPROC, LONG(KeepsEnter)));
        SetFocus(g.files);
    });
    h.key(VK_RETURN);
    h.key(VK_TAB);
    EXPECT_TRUE(host::host().commands.empty());
    // Only Enter reached the list as a key press; the Tab was used up by the dialog code, which
    // moved the focus to Pause.
    EXPECT_EQ(g_keys_seen, std::vector<WPARAM>{VK_RETURN}) << "Tab is still the dialog's";
    EXPECT_EQ(GetFocus(), g.pause);
}

TEST(DialogKeys, EscapeSendsCancelWithCodeZeroAndNoHandle) {
    Harness h;
    start_player_like(h);
    // The result must not depend on what has the focus. The queue list matters most, since its id
    // equals IDCANCEL.
    for (HWND focus : {g.add, g.queue, g.files}) {
        // Emptied each round so that commands[0] belongs to the Esc just pressed.
        host::host().commands.clear();
        h.call([=] { SetFocus(focus); });
        h.key(VK_ESCAPE);
        ASSERT_EQ(host::host().commands.size(), 1u);
        const host::Command& c = host::host().commands[0];
        EXPECT_EQ(c.id, IDCANCEL);
        EXPECT_EQ(c.code, 0);
        EXPECT_NE(c.code, LBN_DBLCLK);
        EXPECT_EQ(c.control, nullptr);
    }
}

// Add has the focus at first, so Enter becomes its click. A list is not a button, so from there
// Enter turns into IDOK.
TEST(DialogKeys, EnterClicksTheFocusedButtonElseSendsOk) {
    Harness h;
    start_player_like(h);
    h.key(VK_RETURN);
    ASSERT_EQ(command_ids(), std::vector<WORD>{kAdd});
    EXPECT_EQ(host::host().commands[0].control, g.add);
    EXPECT_EQ(host::host().commands[0].code, BN_CLICKED);
    h.call([] { SetFocus(g.queue); });
    h.key(VK_RETURN);
    EXPECT_EQ(command_ids(), (std::vector<WORD>{kAdd, IDOK}));
}

struct MnemonicCase {
    const char* name;
    // A pointer to the field in g, not the handle itself: the case table is built before any
    // window exists, and the handle is read only once the test has started.
    HWND* focus;
    KeyPress key;
    bool alt;
    std::vector<WORD> commands;
};
void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }

class DialogMnemonic : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(DialogMnemonic, ClicksTheEnabledButtonWithThatLetter) {
    const MnemonicCase& c = GetParam();
    Harness h;
    start_player_like(h);
    h.call([&] { SetFocus(*c.focus); });
    h.key(c.key.vk, c.key.shift, false, c.alt);
    EXPECT_EQ(command_ids(), c.commands);
    // The button is clicked without being given the focus.
    EXPECT_EQ(GetFocus(), *c.focus);
}

// A bare letter is a mnemonic only while a button has the focus. With the list focused, X selects
// "xray" and the one command is the list's own notification; with Alt the same key clicks Exit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogMnemonic,
    ::testing::Values(MnemonicCase{"altLetter", &g.add, {'U'}, true, {kPause}},
                      MnemonicCase{"altCapitalLetter", &g.add, {'X', true}, true, {kExit}},
                      MnemonicCase{"letterAloneOnAButton", &g.pause, {'X'}, false, {kExit}},
                      MnemonicCase{"disabledButtonIgnored", &g.add, {'P'}, true, {}},
                      MnemonicCase{"noSuchMnemonic", &g.add, {'Z'}, true, {}},
                      MnemonicCase{"letterGoesToTheList", &g.files, {'X'}, false, {kFiles}},  // its selection change
                      MnemonicCase{"altLetterFromTheList", &g.files, {'X'}, true, {kExit}}),
    orv::testing::CaseName());

TEST(DialogMnemonic, LetterInAFocusedListIsTypeAhead) {
    Harness h;
    start_player_like(h);
    h.call([] { SetFocus(g.files); });
    h.key('X');
    EXPECT_EQ(h.call([] { return SendMessageA(g.files, LB_GETCURSEL, 0, 0); }), 2);
}

TEST(DialogMessage, OnlyMessagesForTheWindowOrItsChildren) {
    Harness h;
    start_player_like(h);
    // A top-level window without a parent, so it is not a child of the main window and its
    // messages must be turned down.
    HWND other = h.call([] {
        return CreateWindowExA(0, "button", "Other", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                               nullptr);
    });
    // Hands a made-up message straight to IsDialogMessageA, bypassing the message loop, and
    // returns whether the call took it.
    auto offer = [&](HWND target, UINT m, WPARAM wp) {
        return h.call([=] {
            MSG msg{target, m, wp, 0, 0, {}};
            return IsDialogMessageA(host::host().main, &msg);
        });
    };
    EXPECT_FALSE(offer(other, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(offer(nullptr, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_TRUE(host::host().commands.empty());
    EXPECT_TRUE(offer(g.queue, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(command_ids(), std::vector<WORD>{IDCANCEL});
    // Anything else is dispatched by the call itself.
    EXPECT_TRUE(offer(g.files, LB_SETCURSEL, 1));
    // The call returned TRUE for a message with no dialog meaning, and the changed selection
    // proves it was delivered.
    EXPECT_EQ(h.call([] { return SendMessageA(g.files, LB_GETCURSEL, 0, 0); }), 1);
    EXPECT_FALSE(h.call([] { return IsDialogMessageA(host::host().main, nullptr); }));
    h.call([=] { DestroyWindow(other); });
}

}  // namespace
