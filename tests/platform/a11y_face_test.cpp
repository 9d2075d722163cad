// The accessibility face on the window's thread: what it answers for the
// controls, what its actions send, and the changes it reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controls_host.h"
#include "platform/a11y/change_watch.h"
#include "platform/a11y/node_actions.h"
#include "platform/a11y/node_answers.h"
#include "tests/support/case_name.h"

using orv::a11y::Change;
using orv::a11y::Node;
using orv::a11y::NodeInfo;
using orv::testing::Harness;

namespace {

// A button and a list box are created in a host window, and the accessibility functions are asked
// about them through nodes, which name either a window or one entry of the list. Calls that touch
// the controls go through the harness's call, and run_until_idle lets queued work finish before
// results are read. Actions are judged by the commands the host recorded and by the list's
// selection. Changes are judged by what the listener collected in one list shared by the tests, so
// a test clears it before it starts watching.
constexpr int kListId = 501, kButtonId = 101;

// Filled in by on_create at each start, so a node built from them is good only after start and for
// that harness.
HWND g_list = nullptr, g_button = nullptr;

void start(Harness& h) {
    // The list is 160 pixels high, far too low for a long list to show its last entries
    // unscrolled. The ampersand in the button's text marks U as its mnemonic.
    host::start(h, {.on_create = [](HWND w) {
                    g_button = host::button(w, "Pa&use", kButtonId, RECT{10, 200, 90, 224});
                    g_list = host::listbox(w, kListId, RECT{20, 20, 146, 180}, WS_BORDER | WS_VSCROLL | LBS_NOTIFY);
                }});
}

Node window(HWND w) { return Node{Node::Kind::Window, w, 0, 0}; }
// Reads g_list when called, so an entry node always refers to the list of the current start.
Node entry(int i) { return Node{Node::Kind::ListEntry, g_list, i, 0}; }

// Adds all entries within one call. The text buffer can be reused for each because SendMessageA
// returns only after the list has handled the string. The number is padded to six digits, so index
// 99999 reads "entry 099999".
void fill(Harness& h, int n) {
    h.call([=] {
        char text[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(text, sizeof text, "entry %06d", i);
            SendMessageA(g_list, LB_ADDSTRING, 0, LPARAM(text));
        }
    });
}

// A total over everything the host has recorded, not a count since the last look. A check that
// repeats the same number therefore proves that nothing was added in between.
size_t commands(WORD id, WORD code) {
    size_t n = 0;
    for (const host::Command& c : host::host().commands) n += c.id == id && c.code == code;
    return n;
}

// Lives as long as the test process, so changes from an earlier test stay in it until someone
// clears it.
std::vector<Change>& heard() {
    static std::vector<Change> changes;
    return changes;
}

void listen(void*, const Change& c) { heard().push_back(c); }

// Matches kind and node anywhere in the list; order, repeats and the change's text are ignored.
bool heard_kind(Change::Kind kind, const Node& node) {
    for (const Change& c : heard())
        if (c.kind == kind && c.node == node) return true;
    return false;
}

}  // namespace

TEST(AccessibilityFace, ButtonIsNamedByItsTextWithItsMnemonicAsKeyBinding) {
    Harness h;
    start(h);
    NodeInfo info = h.call([] { return orv::a11y::describe_node(window(g_button)); });
    EXPECT_EQ(info.role, orv::a11y::kRolePushButton);
    // "Pa&use" loses its ampersand in the name, and the letter after it comes back in upper case
    // as Alt+U.
    EXPECT_EQ(info.name, "Pause");
    EXPECT_EQ(info.key_binding, "Alt+U");
    EXPECT_EQ(info.actions, std::vector<std::string>{"click"});
    EXPECT_TRUE(orv::a11y::has_state(info.states, orv::a11y::kStateEnabled));
    EXPECT_EQ(info.parent, window(host::host().main));
}

TEST(AccessibilityFace, ClickSendsWhatAClickSendsAndADisabledButtonDoesNothing) {
    Harness h;
    start(h);
    // 0 is the index into the node's actions, here the button's only one, "click".
    EXPECT_TRUE(h.call([] { return orv::a11y::act_on_node(window(g_button), 0); }));
    h.run_until_idle();
    EXPECT_EQ(commands(kButtonId, BN_CLICKED), 1u);
    h.call([] { EnableWindow(g_button, FALSE); });
    EXPECT_FALSE(h.call([] { return orv::a11y::act_on_node(window(g_button), 0); }));
    h.run_until_idle();
    // Still the one click from before the button was disabled.
    EXPECT_EQ(commands(kButtonId, BN_CLICKED), 1u);
}

// A list of 100,000 entries answers for any one of them by index.
TEST(AccessibilityFace, LongListIsServedByIndex) {
    Harness h;
    start(h);
    fill(h, 100000);
    NodeInfo list = h.call([] { return orv::a11y::describe_node(window(g_list)); });
    EXPECT_EQ(list.role, orv::a11y::kRoleList);
    EXPECT_EQ(list.child_count, 100000);
    // Asks for up to ten children from the last index on. Only one is left there, so the answer is
    // cut short rather than refused.
    std::vector<Node> last = h.call([] { return orv::a11y::node_children(window(g_list), 99999, 10); });
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], entry(99999));
    NodeInfo item = h.call([] { return orv::a11y::describe_node(entry(99999)); });
    EXPECT_EQ(item.name, "entry 099999");
    EXPECT_EQ(item.role, orv::a11y::kRoleListItem);
    EXPECT_EQ(item.index_in_parent, 99999);
    EXPECT_FALSE(orv::a11y::has_state(item.states, orv::a11y::kStateShowing));
    // Valid indices end at 99999; one equal to the count is already past the end.
    EXPECT_FALSE(h.call([] { return orv::a11y::node_exists(entry(100000)); }));
}

TEST(AccessibilityFace, SelectingAnEntrySelectsAndNotifiesAsAClickDoes) {
    Harness h;
    start(h);
    fill(h, 5);
    EXPECT_TRUE(h.call([] { return orv::a11y::select_in_list(window(g_list), 3, true); }));
    h.run_until_idle();
    EXPECT_EQ(h.selection(g_list), 3);
    EXPECT_EQ(commands(kListId, LBN_SELCHANGE), 1u);
    // Action 1 on an entry is the double click. It also moves the selection from 3 to 1, as the
    // mouse would.
    EXPECT_TRUE(h.call([] { return orv::a11y::act_on_node(entry(1), 1); }));
    h.run_until_idle();
    EXPECT_EQ(h.selection(g_list), 1);
    EXPECT_EQ(commands(kListId, LBN_DBLCLK), 1u);
    // Five entries have indices 0 to 4, so 5 is refused.
    EXPECT_FALSE(h.call([] { return orv::a11y::select_in_list(window(g_list), 5, true); }));
}

// The expected node is a function because the table is built before any window exists; it is
// called only after start has set the handles. Both members are plain function pointers, so the
// lambdas in the table cannot capture.
struct ChangeCase {
    const char* name;
    void (*change)();
    Change::Kind kind;
    Node (*node)();
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class AccessibilityChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(AccessibilityChanges, AreHeardAfterTheMessage) {
    Harness h;
    start(h);
    fill(h, 3);
    heard().clear();
    h.call([] { orv::a11y::watch_changes(listen, nullptr); });
    h.call(GetParam().change);
    h.run_until_idle();
    // Watching may itself report the active window and the focus, so the test looks for its change
    // among whatever was heard instead of expecting it alone.
    EXPECT_TRUE(heard_kind(GetParam().kind, GetParam().node()));
    // Ends the watch while the harness still exists, so the listener is not left registered for
    // the next test.
    h.call([] { orv::a11y::watch_changes(nullptr, nullptr); });
}

// Entries coming and going are reported on the list, and a destroyed control on its parent, the
// main window, since the control's own node is gone by then.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessibilityChanges,
    ::testing::Values(ChangeCase{"disabled", [] { EnableWindow(g_button, FALSE); }, Change::Kind::State,
                                 [] { return window(g_button); }},
                      ChangeCase{"renamed", [] { SetWindowTextA(g_button, "&Resume"); }, Change::Kind::Name,
                                 [] { return window(g_button); }},
                      ChangeCase{"focused", [] { SetFocus(g_list); }, Change::Kind::Focus,
                                 [] { return window(g_list); }},
                      ChangeCase{"entryAdded", [] { SendMessageA(g_list, LB_ADDSTRING, 0, LPARAM("z")); },
                                 Change::Kind::ChildAdded, [] { return window(g_list); }},
                      ChangeCase{"entryRemoved", [] { SendMessageA(g_list, LB_DELETESTRING, 0, 0); },
                                 Change::Kind::ChildRemoved, [] { return window(g_list); }},
                      ChangeCase{"selected", [] { SendMessageA(g_list, LB_SETCURSEL, 2, 0); }, Change::Kind::Selection,
                                 [] { return window(g_list); }},
                      ChangeCase{"controlGone", [] { DestroyWindow(g_button); }, Change::Kind::ChildRemoved,
                                 [] { return window(host::host().main); }}),
    orv::testing::CaseName());

// A screen reader that joins late hears first of the window in front and its focus.
TEST(AccessibilityFace, WatchStartsByTellingTheActiveWindowAndTheFocus) {
    Harness h;
    start(h);
    // Focus is set before the watch begins, so hearing about it shows that the starting state is
    // told and not just later moves.
    h.call([] { SetFocus(g_button); });
    heard().clear();
    h.call([] { orv::a11y::watch_changes(listen, nullptr); });
    h.run_until_idle();
    EXPECT_TRUE(heard_kind(Change::Kind::WindowActivate, window(host::host().main)));
    EXPECT_TRUE(heard_kind(Change::Kind::Focus, window(g_button)));
    h.call([] { orv::a11y::watch_changes(nullptr, nullptr); });
}

// The entry that takes the place of one removed is told by its new name there.
TEST(AccessibilityFace, EntriesThatMoveAreToldByTheirNewNames) {
    Harness h;
    start(h);
    fill(h, 3);
    heard().clear();
    h.call([] { orv::a11y::watch_changes(listen, nullptr); });
    h.run_until_idle();
    // Drops what the start of the watch reported, leaving only the effects of the deletion.
    heard().clear();
    h.call([] { SendMessageA(g_list, LB_DELETESTRING, 0, 0); });
    h.run_until_idle();
    std::vector<std::string> renamed;
    for (const Change& c : heard())
        if (c.kind == Change::Kind::Name && c.node.kind == Node::Kind::ListEntry)
            renamed.push_back(std::to_string(c.node.index) + "=" + c.text);
    // With entry 0 deleted, the old entries 1 and 2 are now at 0 and 1, and each is reported once,
    // in order, at its new index.
    EXPECT_EQ(renamed, (std::vector<std::string>{"0=entry 000001", "1=entry 000002"}));
    h.call([] { orv::a11y::watch_changes(nullptr, nullptr); });
}
