// The player by keyboard: the lists in the Tab order, Enter in the browser
// and Delete in the queue sending what the mouse user's actions send, and a
// whole session with no mouse input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "player_fixture.h"
#include "tests/support/case_name.h"

using player_test::Flags;
using player_test::PlayerInTree;
using player_test::Transport;
using Entries = std::vector<std::string>;

namespace {

// A command as the main window received it, with the control named by id.
struct Sent {
    int id;
    UINT code;
    int control;  // the sending control's id; 0: none
    bool operator==(const Sent&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << "{" << s.id << ", code " << s.code << ", from " << s.control << "}";
}

enum class State { Idle, Playing, Paused };

struct ListKeyCase {
    const char* name;
    State state;
    int list;           // the focused list
    const char* entry;  // selected in the browser first; the queue selects its entry 0
    UINT vk;
    std::vector<Sent> sent;
    Entries queue;
    const char* directory;
};
void PrintTo(const ListKeyCase& c, std::ostream* os) { *os << c.name; }

const Sent kBrowserDoubleClick{IDC_FILES, LBN_DBLCLK, IDC_FILES};
const Sent kRemovePressed{IDC_REMOVE, BN_CLICKED, IDC_REMOVE};
const char kA[] = "c:\\music\\a.wav";
const char kB[] = "c:\\music\\b.wav";

}  // namespace

class ByKeyboard : public PlayerInTree {
protected:
    // Music holds a.wav, b.wav and the folder Sub with c.wav and d.wav.
    void StartInMusic() {
        for (const char* name : {"Music/a.wav", "Music/b.wav", "Music/Sub/c.wav", "Music/Sub/d.wav"})
            tree.file(name, "data");
        Start("Music");
    }
    void Focus(int id) {
        HWND w = h.control(id);
        h.call([w] { SetFocus(w); });
    }
    std::vector<Sent> SentSinceCleared() const {
        std::vector<Sent> sent;
        for (const auto& c : h.commands())
            sent.push_back(Sent{c.id, c.code, c.control ? int(GetWindowLongA(c.control, GWL_ID)) : 0});
        return sent;
    }
};

class PlayerListKeys : public ByKeyboard, public ::testing::WithParamInterface<ListKeyCase> {};

// Each key sends what the mouse user's action sends, and only while that action is possible.
TEST_P(PlayerListKeys, SendWhatTheMouseSends) {
    const ListKeyCase& c = GetParam();
    StartInMusic();
    DoubleClickBrowser("a.wav");
    if (c.state != State::Idle) Press(IDC_PLAY);
    if (c.state == State::Paused) Press(IDC_PAUSE);
    if (c.list == IDC_FILES) {
        int index = BrowserIndex(c.entry);
        h.call([index] { SendMessageA(player.hwndFiles, LB_SETCURSEL, (WPARAM)index, 0); });
    } else {
        h.call([] { SendMessageA(player.hwndQueue, LB_SETCURSEL, 0, 0); });
    }
    Focus(c.list);
    h.clear_commands();
    h.key(c.vk);
    EXPECT_EQ(SentSinceCleared(), c.sent);
    EXPECT_EQ(QueueEntries(), c.queue);
    EXPECT_EQ(CurrentDirectory(), c.directory);
    EXPECT_EQ(h.focus(), h.control(c.list)) << "the focus stays in the list";
    if (c.state != State::Idle) {
        EXPECT_EQ(PlayerFlags(), (Flags{1, c.state == State::Paused, 0, 0, c.state == State::Playing}));
        EXPECT_EQ(NowPlaying(), "a");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerListKeys,
    ::testing::Values(
        ListKeyCase{"enterQueuesAFile", State::Idle, IDC_FILES, "b.wav", VK_RETURN, {kBrowserDoubleClick}, {kA, kB},
                    "C:\\Music"},
        ListKeyCase{"enterQueuesAFileWhilePlaying", State::Playing, IDC_FILES, "b.wav", VK_RETURN,
                    {kBrowserDoubleClick}, {kA, kB}, "C:\\Music"},
        ListKeyCase{"enterOpensAFolderWhilePaused", State::Paused, IDC_FILES, "[Sub]", VK_RETURN,
                    {kBrowserDoubleClick}, {kA}, "C:\\Music\\Sub"},
        ListKeyCase{"enterOpensTheParent", State::Idle, IDC_FILES, "[..]", VK_RETURN, {kBrowserDoubleClick}, {kA},
                    "C:\\"},
        ListKeyCase{"deleteInTheBrowserDoesNothing", State::Idle, IDC_FILES, "b.wav", VK_DELETE, {}, {kA},
                    "C:\\Music"},
        ListKeyCase{"deleteRemoves", State::Idle, IDC_QUEUE, "", VK_DELETE, {kRemovePressed}, {}, "C:\\Music"},
        ListKeyCase{"deleteWhilePlayingLikeTheGreyedButton", State::Playing, IDC_QUEUE, "", VK_DELETE, {}, {kA},
                    "C:\\Music"},
        ListKeyCase{"deleteWhilePausedLikeTheGreyedButton", State::Paused, IDC_QUEUE, "", VK_DELETE, {}, {kA},
                    "C:\\Music"},
        ListKeyCase{"enterInTheQueueIsTheDialogsOk", State::Idle, IDC_QUEUE, "", VK_RETURN, {{IDOK, 0, 0}}, {kA},
                    "C:\\Music"}),
    orv::testing::CaseName());

TEST_F(ByKeyboard, DeleteRemovesTheSelectedEntryAndThenTheFirst) {
    StartInMusic();
    for (const char* entry : {"a.wav", "b.wav", "a.wav"}) DoubleClickBrowser(entry);
    Focus(IDC_QUEUE);
    h.key(VK_DOWN);  // nothing was selected: the first arrow selects entry 0
    h.key(VK_DOWN);
    ASSERT_EQ(h.selection(h.control(IDC_QUEUE)), 1);
    h.key(VK_DELETE);
    EXPECT_EQ(QueueEntries(), (Entries{kA, kA}));
    EXPECT_EQ(h.selection(h.control(IDC_QUEUE)), 0) << "as after <<";
    h.key(VK_DELETE);
    h.key(VK_DELETE);
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(Buttons(), (Transport{false, false, false, false, false}));
    h.clear_commands();
    h.key(VK_DELETE);
    EXPECT_EQ(SentSinceCleared(), std::vector<Sent>{}) << "<< is greyed once the queue is empty";
}

TEST_F(ByKeyboard, SelectionKeysReportTheChangeAsAClickDoes) {
    StartInMusic();
    Focus(IDC_FILES);
    h.clear_commands();
    const Sent change{IDC_FILES, LBN_SELCHANGE, IDC_FILES};
    h.key(VK_END);
    h.key('A');
    h.key(VK_HOME);
    h.key(VK_HOME);  // no change, no news
    EXPECT_EQ(SentSinceCleared(), (std::vector<Sent>{change, change, change}));
    EXPECT_EQ(h.selection(h.control(IDC_FILES)), 0);
}

TEST_F(ByKeyboard, ArrowsOnTheButtonsReachTheListsAndStayThere) {
    StartInMusic();
    Focus(IDC_VOLUP);
    h.key(VK_DOWN);
    ASSERT_EQ(h.focus(), h.control(IDC_FILES));
    EXPECT_EQ(h.selection(h.control(IDC_FILES)), 0) << "the arrow that arrives moves no selection";
    h.key(VK_DOWN);
    h.key(VK_RIGHT);
    EXPECT_EQ(h.focus(), h.control(IDC_FILES));
    EXPECT_EQ(h.selection(h.control(IDC_FILES)), 2);
    Focus(IDC_EXIT);
    h.key(VK_UP);
    EXPECT_EQ(h.focus(), h.control(IDC_QUEUE)) << "backwards from Exit, past the greyed buttons";
}

// Tab to the browser, a folder entered, two files queued, one removed and the
// queue played through, all by keys.
TEST_F(ByKeyboard, AWholeSessionWithoutTheMouse) {
    StartInMusic();
    ASSERT_EQ(BrowserEntries(), (Entries{"[-c-]", "[..]", "[Sub]", "a.wav", "b.wav"}));
    for (int i = 0; i < 4; ++i) h.key(VK_TAB);  // from >>: Add All, the volume pair, the browser
    ASSERT_EQ(h.focus(), h.control(IDC_FILES));
    h.key(VK_DOWN);  // from the drive selected at start
    h.key(VK_DOWN);
    ASSERT_EQ(h.selection(h.control(IDC_FILES)), BrowserIndex("[Sub]"));
    h.key(VK_RETURN);
    ASSERT_EQ(CurrentDirectory(), "C:\\Music\\Sub");
    for (UINT letter : {'C', 'D'}) {
        h.key(letter);
        h.key(VK_RETURN);
    }
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\music\\sub\\c.wav", "c:\\music\\sub\\d.wav"}));
    h.key(VK_TAB);
    ASSERT_EQ(h.focus(), h.control(IDC_QUEUE));
    h.key(VK_END);
    h.key(VK_DELETE);
    EXPECT_EQ(QueueEntries(), Entries{"c:\\music\\sub\\c.wav"});
    h.key('P', false, false, true);
    EXPECT_EQ(NowPlaying(), "c");
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
    h.advance(11000);
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(NowPlaying(), "No file selected");
    EXPECT_EQ(PlayerFlags().playing, 0);
}

// The keyboard's media keys act as the desktop's media controls do, wherever
// the focus is in the window: play/pause, next (the queue's next entry),
// previous (nothing) and stop.
class MediaKeys : public ByKeyboard, public ::testing::WithParamInterface<int> {};

TEST_P(MediaKeys, ActAsTheMediaControls) {
    QueueFiles({"a.wav", "b.wav"});
    if (GetParam()) Focus(GetParam());
    const struct {
        UINT vk;
        Flags flags;
        const char* now_playing;
        size_t queued;
    } steps[] = {
        {VK_MEDIA_PLAY_PAUSE, {1, 0, 0, 0, true}, "a", 2},
        {VK_MEDIA_PLAY_PAUSE, {1, 1, 0, 0, false}, "a", 2},
        {VK_MEDIA_PLAY_PAUSE, {1, 0, 0, 0, true}, "a", 2},
        {VK_MEDIA_NEXT_TRACK, {1, 0, 0, 0, true}, "b", 1},
        {VK_MEDIA_PREV_TRACK, {1, 0, 0, 0, true}, "b", 1},
        {VK_MEDIA_STOP, {0, 0, 1, 0, false}, "No file selected", 1},
    };
    for (const auto& step : steps) {
        h.key(step.vk);
        SCOPED_TRACE(step.vk);
        EXPECT_EQ(PlayerFlags(), step.flags);
        EXPECT_EQ(NowPlaying(), step.now_playing);
        EXPECT_EQ(QueueEntries().size(), step.queued);
    }
}

INSTANTIATE_TEST_SUITE_P(Focus, MediaKeys, ::testing::Values(0, IDC_FILES, IDC_QUEUE, IDC_ADD, IDC_VOLUP));
