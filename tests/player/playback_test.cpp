// Starting items, transport and the automatic advance, with the scripted
// engine and the virtual clock: each event of the playback state table, from
// a known state, with the flags, texts, queue and buttons it leaves.
#include <gtest/gtest.h>

#include <functional>

#include "player/app/app.h"
#include "player_fixture.h"
#include "tests/support/case_name.h"

using orv::testing::MediaStep;
using orv::testing::ScriptedMedia;
using player_test::Flags;
using player_test::PlayerInTree;
using player_test::Transport;
using Entries = std::vector<std::string>;

namespace {

// Drives the player through its transport commands, browser clicks and queue edits, then checks
// the flags, texts, queue, buttons and message boxes that result. The parameterized suites keep
// each scenario as a function that receives the running fixture, so one test body can judge every
// row of its table. A scenario first writes its files and starts the player, then sets a fault or
// a length, and only then sends the command that opens the item. Time moves only through
// h.advance, while the scripted engine supplies positions, ends and errors. Player state lives in
// the global player, which the tests reach through h.call.
constexpr bool on = true, off = false;
const char* const kNone = "No file selected";

// The helpers are public because the functions in the tables are not members and call them through
// a Playback reference.
class Playback : public PlayerInTree {
public:
    // Queue entries carry the drive and folder in lower case, although the folder in the tree is
    // Music; a direct play's path keeps the upper case, as the szFile check further down shows.
    std::string Path(const std::string& name) { return "c:\\music\\" + name; }
    // The engine knows a file by its native path inside the tree, not by its path on drive C. The
    // fault must be in place before the command that reaches the step.
    void Fail(const std::string& name, MediaStep step, MCIERROR code = MCIERR_FILE_NOT_FOUND) {
        ScriptedMedia::fail(tree.native("Music/" + name), step, code);
    }
    // A queue of a, b and c, with a playing.
    void PlayingA() {
        // QueueFiles also starts the player, so a scenario calls it once, before any command.
        QueueFiles({"a.wav", "b.wav", "c.wav"});
        Command(IDC_PLAY);
    }
    // a plays; the queue is cleared and a queued again.
    void ClearAndQueueAgain() {
        QueueFiles({"a.wav"});
        Command(IDC_PLAY);
        // A double click on the queue empties it without stopping a, so the a added next is a new
        // entry with the path of the one playing.
        h.double_click_entry(h.control(IDC_QUEUE), 0);
        DoubleClickBrowser("a.wav");
    }
    // Two copies of a, the first playing.
    void TwoCopies() {
        QueueFiles({"a.wav"});
        // The second copy comes from the browser, since another QueueFiles would start the player
        // again.
        DoubleClickBrowser("a.wav");
        Command(IDC_PLAY);
    }
    void RemoveEntry(int index) {
        // Remove acts on the selected entry, so the click has to come first.
        h.click_entry(h.control(IDC_QUEUE), index);
        Command(IDC_REMOVE);
    }
};

// One event and the whole state it must leave. The event brings the player up itself, because the
// test body starts nothing.
struct Row {
    const char* name;
    std::function<void(Playback&)> event;
    Flags flags;
    // The text tells which path was taken: "Pa&use" stands until a pause, skip, stop or direct
    // play rewrites it, and from then on it is "Pause" without the mnemonic.
    const char* pause_text;
    const char* now_playing;
    // Says only whether a length text is there; its value is checked in other tests.
    bool length_shown;
    Entries queue;  // file names in c:\music
    Transport buttons;
};

// GoogleTest finds this overload through the namespace of Row and prints the name in failures;
// without it the parameter would appear as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class PlaybackEvents : public Playback, public ::testing::WithParamInterface<Row> {};

TEST_P(PlaybackEvents, LeaveTheStateOfTheTable) {
    const Row& r = GetParam();
    r.event(*this);
    EXPECT_EQ(PlayerFlags(), r.flags);
    EXPECT_EQ(PauseText(), r.pause_text);
    EXPECT_EQ(NowPlaying(), r.now_playing);
    EXPECT_EQ(!Length().empty(), r.length_shown) << Length();
    Entries queue;
    for (const std::string& name : r.queue) queue.push_back(Path(name));
    EXPECT_EQ(QueueEntries(), queue);
    EXPECT_EQ(Buttons(), r.buttons);
    // A box left open fails the row, so an event that raises an expected notice has to dismiss it.
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlaybackEvents,
    ::testing::Values(
        Row{"StartFromTheQueue", [](Playback& p) { p.PlayingA(); },
            {1, 0, 0, 0, true}, "Pa&use", "a", true, {"a.wav", "b.wav", "c.wav"}, {off, on, on, on, off}},
        Row{"DirectPlayWithAnEmptyQueue",
            [](Playback& p) {
                // QueueFiles would fill the queue, so the file is written by hand. Four bytes are
                // enough because the scripted engine opens files without decoding them. With
                // nothing queued no notice appears, and the event dismisses none.
                p.tree.file("Music/b.wav", "RIFF");
                p.Start("Music");
                p.RightClickBrowser("b.wav");
            },
            {1, 0, 0, 1, true}, "Pause", "b", true, {}, {off, on, off, on, off}},
        Row{"DirectPlayWithEntries",
            [](Playback& p) {
                p.QueueFiles({"a.wav", "b.wav"});
                p.RightClickBrowser("b.wav");
                p.h.dismiss_box();  // the notice
            },
            {1, 0, 0, 1, true}, "Pause", "b", true, {"a.wav", "b.wav"}, {off, on, on, on, on}},
        Row{"Pause",
            [](Playback& p) {
                p.PlayingA();
                // Pausing stops the progress timer and disables Skip, while playing stays 1 and
                // the length stays on show.
                p.Command(IDC_PAUSE);
            },
            {1, 1, 0, 0, false}, "Resume", "a", true, {"a.wav", "b.wav", "c.wav"}, {off, on, off, on, off}},
        Row{"Resume",
            [](Playback& p) {
                p.PlayingA();
                p.Command(IDC_PAUSE);
                // The same command resumes: the timer runs and Skip is enabled again, but the
                // button now reads "Pause" and not its first text.
                p.Command(IDC_PAUSE);
            },
            {1, 0, 0, 0, true}, "Pause", "a", true, {"a.wav", "b.wav", "c.wav"}, {off, on, on, on, off}},
        Row{"Skip",
            [](Playback& p) {
                p.PlayingA();
                // Skip drops a but does not start b. The player waits with user_stopped set and
                // Play enabled.
                p.Command(IDC_SKIP);
            },
            {0, 0, 1, 0, false}, "Pause", kNone, false, {"b.wav", "c.wav"}, {on, off, on, off, on}},
        Row{"SkipTheLastEntry",
            [](Playback& p) {
                p.QueueFiles({"a.wav"});
                p.Command(IDC_PLAY);
                p.Command(IDC_SKIP);
            },
            {0, 0, 1, 0, false}, "Pause", kNone, false, {}, {off, off, off, off, off}},
        Row{"SkipDuringADirectPlayLeavesTheQueue",
            [](Playback& p) {
                p.QueueFiles({"a.wav", "b.wav"});
                p.RightClickBrowser("b.wav");
                p.h.dismiss_box();
                // The item playing did not come from the queue, so Skip takes nothing from it,
                // even though an entry with the same path is there.
                p.Command(IDC_SKIP);
            },
            {0, 0, 1, 0, false}, "Pause", kNone, false, {"a.wav", "b.wav"}, {on, off, on, off, on}},
        Row{"Stop",
            [](Playback& p) {
                p.PlayingA();
                // Unlike Skip, Stop keeps the entry that was playing, so the queue still begins
                // with a.
                p.Command(IDC_STOP);
            },
            {0, 0, 1, 0, false}, "Pause", kNone, false, {"a.wav", "b.wav", "c.wav"}, {on, off, on, off, on}},
        Row{"StopWhilePaused",
            [](Playback& p) {
                p.PlayingA();
                p.Command(IDC_PAUSE);
                p.Command(IDC_STOP);
            },
            {0, 0, 1, 0, false}, "Pause", kNone, false, {"a.wav", "b.wav", "c.wav"}, {on, off, on, off, on}},
        Row{"EndOfAQueueItemStartsTheNext",
            [](Playback& p) {
                p.PlayingA();
                // An item lasts 10 s, so the tick at 10000 ms finds the end of a and starts b; at
                // 11000 ms b is one second in.
                p.h.advance(11000);
            },
            {1, 0, 0, 0, true}, "Pa&use", "b", true, {"b.wav", "c.wav"}, {off, on, on, on, off}},
        Row{"EndOfTheLastQueueItem",
            [](Playback& p) {
                p.QueueFiles({"a.wav"});
                p.Command(IDC_PLAY);
                // An end that comes by itself leaves user_stopped at 0, where Skip and Stop set it
                // to 1. Nothing rewrote the Pause text either, so it keeps its mnemonic.
                p.h.advance(11000);
            },
            {0, 0, 0, 0, false}, "Pa&use", kNone, false, {}, {off, off, off, off, off}},
        Row{"EndOfADirectPlayWithEntries",
            [](Playback& p) {
                p.QueueFiles({"a.wav", "b.wav"});
                p.RightClickBrowser("b.wav");
                p.h.dismiss_box();
                // After a direct play the queue is not started. Stop stays enabled because the
                // device is still open, which sets this row apart from those after Skip or Stop.
                p.h.advance(11000);
            },
            {0, 0, 0, 0, false}, "Pause", kNone, false, {"a.wav", "b.wav"}, {on, off, on, on, on}},
        Row{"EndOfADirectPlayWithAnEmptyQueue",
            [](Playback& p) {
                p.QueueFiles({"a.wav"});
                // QueueFiles always queues what it writes, so the double click empties the queue
                // again before the direct play.
                p.h.double_click_entry(p.h.control(IDC_QUEUE), 0);
                p.RightClickBrowser("a.wav");
                p.h.advance(11000);
            },
            {0, 0, 0, 0, false}, "Pause", kNone, false, {}, {off, off, off, off, off}},
        Row{"StoppedModeSeenAfterASkipWithEntries",
            [](Playback& p) {
                p.PlayingA();
                p.Command(IDC_SKIP);
                // Skip has stopped the timer, so the tick is sent by hand. With b and c queued it
                // only clears user_stopped, from 1 to 0, and does not start b.
                p.h.call([] { SendMessageA(GetParent(player.hwndFiles), WM_TIMER, TIMER_PROGRESS, 0); });
            },
            {0, 0, 0, 0, false}, "Pause", kNone, false, {"b.wav", "c.wav"}, {on, off, on, off, on}},
        Row{"StoppedModeSeenAfterASkipOfTheLast",
            [](Playback& p) {
                p.QueueFiles({"a.wav"});
                p.Command(IDC_PLAY);
                p.Command(IDC_SKIP);
                // With nothing queued the same tick changes nothing, and user_stopped stays 1.
                p.h.call([] { SendMessageA(GetParent(player.hwndFiles), WM_TIMER, TIMER_PROGRESS, 0); });
            },
            {0, 0, 1, 0, false}, "Pause", kNone, false, {}, {off, off, off, off, off}}),
    orv::testing::CaseName());

// ---- failures of the two starts ----

struct FailureCase {
    const char* name;
    bool direct;
    MediaStep step;
    const char* caption;  // nullptr: not reported
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class StartFailures : public Playback, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartFailures, ReportTheFailingStepAndChangeOnlyWhatTheyReached) {
    const FailureCase& c = GetParam();
    QueueFiles({"a.wav", "b.wav"});
    // The code differs from the default of Fail, so the text in the box proves that the error of
    // this step was carried through.
    Fail(c.direct ? "b.wav" : "a.wav", c.step, MCIERR_INVALID_FILE);
    Transport before = Buttons();
    if (c.direct) {
        // Emptying the list box first keeps the notice about interrupting the queue from
        // appearing, so the only box is the error. It is also why every button is off at the end.
        h.call([] { SendMessageA(player.hwndQueue, LB_RESETCONTENT, 0, 0); });
        RightClickBrowser("b.wav");
    } else {
        Command(IDC_PLAY);
    }
    // Time format and length errors in a queue start are passed over: the item plays with its
    // timer running, so there is no box to check and the test ends here.
    if (!c.caption) {  // the queue's start does not look at these results
        EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
        EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
        if (c.step == MediaStep::Length) {
            EXPECT_EQ(Length(), "00:00") << "a failed length query leaves it 0";
        }
        return;
    }
    ASSERT_EQ(OpenBox(), std::string(c.caption) + ": The file is damaged or of a kind that cannot be played.");
    // The box belongs to the main window, not to the list that was clicked.
    EXPECT_EQ(h.open_boxes().back().owner, h.main_window());
    h.dismiss_box();
    // The name is set before the device opens, so it shows the new item even when the very first
    // step fails.
    EXPECT_EQ(NowPlaying(), c.direct ? "b" : "a");
    EXPECT_EQ(h.call([] { return std::string(player.szCurrentName); }), c.direct ? "b" : "a");
    EXPECT_EQ(BarWidth(), 0);
    EXPECT_EQ(h.call([] { return player.dwMciError; }), DWORD(MCIERR_INVALID_FILE));
    if (c.direct) {  // what its Stop left
        // A direct play runs Stop before it opens anything, which leaves user_stopped at 1 after a
        // failure. A start from the queue does not, so its flags stay 0.
        EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 1, 0, false}));
        EXPECT_EQ(Length(), "");
        EXPECT_EQ(Buttons(), (Transport{off, off, off, off, off}));
    } else {  // nothing but the texts
        EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 0, 0, false}));
        EXPECT_EQ(Buttons(), before);
        EXPECT_EQ(!Length().empty(), c.step == MediaStep::Play) << "the length is built before the play command";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartFailures,
    ::testing::Values(FailureCase{"QueueOpen", false, MediaStep::Open, "Open Device Error"},
                      FailureCase{"QueueTimeFormat", false, MediaStep::TimeFormat, nullptr},
                      FailureCase{"QueueLength", false, MediaStep::Length, nullptr},
                      FailureCase{"QueuePlay", false, MediaStep::Play, "Play Error"},
                      FailureCase{"DirectOpen", true, MediaStep::Open, "Open Device Error"},
                      FailureCase{"DirectTimeFormat", true, MediaStep::TimeFormat, "Set Time Format Error"},
                      FailureCase{"DirectLength", true, MediaStep::Length, "Get File Length Error"},
                      FailureCase{"DirectPlay", true, MediaStep::Play, "Play Error"}),
    orv::testing::CaseName());

TEST_F(Playback, AFailedPlayCommandClosesItsDeviceAndTheNextStartClosesTheLast) {
    QueueFiles({"a.wav"});
    Fail("a.wav", MediaStep::Play);
    Command(IDC_PLAY);
    h.dismiss_box();
    EXPECT_TRUE(ScriptedMedia::open_streams().empty());
    // Code 0 takes the fault away, so the next Play goes through and leaves an open device for the
    // checks below.
    ScriptedMedia::fail(tree.native("Music/a.wav"), MediaStep::Play, 0);
    Command(IDC_PLAY);
    Command(IDC_SKIP);  // the device stays open after a skip...
    EXPECT_EQ(ScriptedMedia::open_streams().size(), 1u);
    Command(IDC_STOP);  // ...until Stop closes it
    EXPECT_TRUE(ScriptedMedia::open_streams().empty());
}

// ---- the Stalled state ----

TEST_F(Playback, AFailedAdvanceStallsUntilSkipDropsTheEntry) {
    QueueFiles({"a.wav", "b.wav", "c.wav"});
    Fail("b.wav", MediaStep::Open);
    Command(IDC_PLAY);
    h.advance(11000);
    ASSERT_EQ(OpenBox(), "Open Device Error: The file cannot be found. It may have been moved, renamed or deleted.");
    h.dismiss_box();
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, false}));
    // Pause is disabled: there is nothing to pause or resume.
    EXPECT_EQ(Buttons(), (Transport{off, off, on, on, off}));
    // a has left at its end, but b stays first although it failed, so the user can decide what
    // becomes of it.
    EXPECT_EQ(QueueEntries(), (Entries{Path("b.wav"), Path("c.wav")}));
    // Skip treats the stalled entry like one that was playing: it drops b and waits with c on top,
    // without starting it.
    Command(IDC_SKIP);
    EXPECT_EQ(QueueEntries(), (Entries{Path("c.wav")}));
    EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 1, 0, false}));
    EXPECT_EQ(Buttons(), (Transport{on, off, on, off, on}));
}

TEST_F(Playback, StopLeavesTheStalledEntryQueued) {
    QueueFiles({"a.wav", "b.wav"});
    Fail("b.wav", MediaStep::Open);
    Command(IDC_PLAY);
    h.advance(11000);
    h.dismiss_box();
    // Stop ends the stall without touching the queue, so b can be tried again with Play.
    Command(IDC_STOP);
    EXPECT_EQ(QueueEntries(), (Entries{Path("b.wav")}));
    EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 1, 0, false}));
    EXPECT_EQ(Buttons(), (Transport{on, off, on, off, on}));
}

// ---- an output that fails under an item ----

// A fault of the output mid-item (a sound server killed or stalled) is met
// by the poll, by Pause or by Resume: the item has not played; it stalls
// with its entry queued, and the box tells the hardware error.
struct FaultCase {
    const char* name;
    std::function<void(Playback&)> meet;  // runs once the output has failed
    bool paused_first;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class OutputFault : public Playback, public ::testing::WithParamInterface<FaultCase> {
public:
    // Stops 3 s into a 10 s item, so what follows cannot be taken for its end. It returns with the
    // error box still open, and the caller has to dismiss it before sending commands.
    void FailMidItem() {
        QueueFiles({"a.wav", "b.wav"});
        Command(IDC_PLAY);
        h.advance(3000);
        // With the item paused the timer is off, so the poll cannot meet the fault first, and the
        // next Pause command is a resume.
        if (GetParam().paused_first) Command(IDC_PAUSE);
        ScriptedMedia::lose_outputs(MCIERR_HARDWARE);
        GetParam().meet(*this);
    }
    // The expected text comes from mciGetErrorStringA itself, so the test does not fix the
    // wording. The zeroed buffer gives an empty text if the call fills in nothing.
    static std::string HardwareBox() {
        char text[128] = {};
        mciGetErrorStringA(MCIERR_HARDWARE, text, sizeof text);
        return std::string("Play Error: ") + text;
    }
};

TEST_P(OutputFault, StallsTheItemWithItsEntryUntilSkipDropsIt) {
    FailMidItem();
    ASSERT_EQ(OpenBox(), HardwareBox());
    h.dismiss_box();
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, false}));
    // All three ways in end with the same text and flags, so a failed resume does not leave the
    // item marked as paused.
    EXPECT_EQ(PauseText(), "Pause");
    EXPECT_EQ(Buttons(), (Transport{off, off, on, on, off}));
    EXPECT_EQ(QueueEntries(), (Entries{Path("a.wav"), Path("b.wav")}));
    EXPECT_TRUE(ScriptedMedia::open_streams().empty()) << "the failed device stays open";
    h.advance(3000);  // no poll runs, no box comes again
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
    Command(IDC_SKIP);
    EXPECT_EQ(QueueEntries(), (Entries{Path("b.wav")}));
    EXPECT_EQ(Buttons(), (Transport{on, off, on, off, on}));
}

TEST_P(OutputFault, StopKeepsTheEntryAndPlayStartsItAgain) {
    FailMidItem();
    h.dismiss_box();
    Command(IDC_STOP);
    EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 1, 0, false}));
    EXPECT_EQ(QueueEntries(), (Entries{Path("a.wav"), Path("b.wav")}));
    Command(IDC_PLAY);  // the output is back
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
    // One open for the first start and one for the second: Play opens the file anew and does not
    // reuse the failed device.
    EXPECT_EQ(ScriptedMedia::opened().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFault,
    ::testing::Values(FaultCase{"ByThePoll", [](Playback& p) { p.h.advance(1000); }, false},
                      FaultCase{"ByPause", [](Playback& p) { p.Command(IDC_PAUSE); }, false},
                      FaultCase{"ByResume", [](Playback& p) { p.Command(IDC_PAUSE); }, true}),
    orv::testing::CaseName());

// ---- the identity of the entry that started ----

// What an end or a Skip takes from the queue: the entry that started, only
// while it is still there; never another entry of the same path.
struct IdentityCase {
    const char* name;
    std::function<void(Playback&)> event;
    Entries queue;  // file names in c:\music
    const char* now_playing;
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class EntryIdentity : public Playback, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(EntryIdentity, OnlyTheEntryThatStartedLeavesTheQueue) {
    const IdentityCase& c = GetParam();
    c.event(*this);
    Entries queue;
    for (const std::string& name : c.queue) queue.push_back(Path(name));
    EXPECT_EQ(QueueEntries(), queue);
    EXPECT_EQ(NowPlaying(), c.now_playing);
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryIdentity,
    ::testing::Values(
        IdentityCase{"QueuedAgainAfterAClearThenTheEnd",
                     [](Playback& p) {
                         p.ClearAndQueueAgain();
                         // The first a ends at 10 s. Its entry went with the clear, so nothing is
                         // removed, and the new a starts and stays listed while it plays.
                         p.h.advance(11000);
                     },
                     {"a.wav"}, "a"},
        IdentityCase{"QueuedAgainAfterAClearThenSkip",
                     [](Playback& p) {
                         p.ClearAndQueueAgain();
                         // Skip finds its own entry gone and leaves the new one alone, waiting for
                         // Play.
                         p.Command(IDC_SKIP);
                     },
                     {"a.wav"}, kNone},
        IdentityCase{"QueuedAgainAfterAClearPlaysToItsOwnEnd",
                     [](Playback& p) {
                         p.ClearAndQueueAgain();
                         // The first a ends at 10 s and the second at 20 s; by 22 s the second has
                         // taken its own entry away and the queue is empty.
                         p.h.advance(22000);
                     },
                     {}, kNone},
        IdentityCase{"TwoCopiesEachLeaveAtTheirEnd",
                     [](Playback& p) {
                         p.TwoCopies();
                         p.h.advance(11000);
                     },
                     {"a.wav"}, "a"},
        IdentityCase{"TwoCopiesThePlayingOneRemovedThenTheEnd",
                     [](Playback& p) {
                         p.TwoCopies();
                         p.RemoveEntry(0);
                         // Removing the entry does not stop its item. At the end there is nothing
                         // left to take, so the remaining copy starts instead of being dropped in
                         // its place.
                         p.h.advance(11000);
                     },
                     {"a.wav"}, "a"},
        IdentityCase{"TwoCopiesThePlayingOneRemovedThenSkip",
                     [](Playback& p) {
                         p.TwoCopies();
                         p.RemoveEntry(0);
                         p.Command(IDC_SKIP);
                     },
                     {"a.wav"}, kNone},
        IdentityCase{"TwoCopiesTheOtherRemovedThenTheEnd",
                     [](Playback& p) {
                         p.TwoCopies();
                         p.RemoveEntry(1);
                         // Here the entry that started is still listed, so the end removes it and
                         // nothing is left to play.
                         p.h.advance(11000);
                     },
                     {}, kNone}),
    orv::testing::CaseName());

// ---- the advance ----

TEST_F(Playback, TheEndIsFoundAtTheFirstTickAfterIt) {
    QueueFiles({"a.wav", "b.wav"});
    ScriptedMedia::set_length(tree.native("Music/a.wav"), 2500);
    Command(IDC_PLAY);
    // Ticks fall at 1000 and 2000 ms. The item is over at 2500 ms, but nobody looks until 3000 ms,
    // so a still shows at 2999 ms.
    h.advance(2999);
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(BarWidth(), 160);  // 2000 of 2500 ms
    h.advance(1);
    EXPECT_EQ(NowPlaying(), "b");
    EXPECT_EQ(BarWidth(), 0);
}

TEST_F(Playback, AnItemShorterThanASecondEndsAtTheFirstTick) {
    QueueFiles({"a.wav", "b.wav"});
    ScriptedMedia::set_length(tree.native("Music/a.wav"), 300);
    Command(IDC_PLAY);
    // Lengths are cut to whole seconds, so 300 ms reads as zero although the item does play.
    EXPECT_EQ(Length(), "00:00");
    h.advance(1000);
    EXPECT_EQ(NowPlaying(), "b");
}

TEST_F(Playback, StopThenPlayStartsTheSameTopEntryFromItsBeginning) {
    PlayingA();
    h.advance(3000);
    Command(IDC_STOP);
    Command(IDC_PLAY);
    EXPECT_EQ(NowPlaying(), "a");
    h.advance(1000);
    // One second of ten is 20 of the bar's 200 pixels. Had the item gone on from 3 s, the bar
    // would stand at 80.
    EXPECT_EQ(BarWidth(), 20);
    EXPECT_EQ(ScriptedMedia::opened().size(), 2u);
}

TEST_F(Playback, ResumeGoesOnFromWhereItPaused) {
    PlayingA();
    h.advance(2000);
    Command(IDC_PAUSE);
    // The pause lasts six times the item's length, so a position that ran on would have passed the
    // end.
    h.advance(60000);
    EXPECT_EQ(NowPlaying(), "a") << "a paused item does not end";
    Command(IDC_PAUSE);
    h.advance(1000);
    // Two seconds before the pause and one after make 3000 of 10000 ms, which is 60 pixels; the
    // minute in between does not count.
    EXPECT_EQ(BarWidth(), 60);
}

TEST_F(Playback, ResumeDuringADirectPlayWithAnEmptyQueueKeepsSkipDisabled) {
    QueueFiles({"a.wav"});
    h.double_click_entry(h.control(IDC_QUEUE), 0);
    RightClickBrowser("a.wav");
    Command(IDC_PAUSE);
    Command(IDC_PAUSE);
    // Resume enables Skip only when there is an entry to skip to, unlike the Resume row of the
    // table, where the queue has entries.
    EXPECT_EQ(Buttons(), (Transport{off, on, off, on, off}));
}

TEST_F(Playback, TheQueueWaitsForPlayAfterADirectPlay) {
    QueueFiles({"a.wav", "b.wav"});
    RightClickBrowser("a.wav");
    h.dismiss_box();
    h.advance(30000);
    EXPECT_EQ(NowPlaying(), kNone);
    EXPECT_EQ(QueueEntries().size(), 2u);
    // After 30 s the only file opened is still the direct play's, so the queue did not start by
    // itself.
    EXPECT_EQ(ScriptedMedia::opened().size(), 1u);
    Command(IDC_STOP);  // only closes the idle device
    EXPECT_EQ(QueueEntries().size(), 2u);
    EXPECT_EQ(Buttons(), (Transport{on, off, on, off, on}));
}

// ---- direct play ----

TEST_F(Playback, ARightClickDoesNothingWhileAnItemPlaysOrIsPaused) {
    PlayingA();
    RightClickBrowser("c.wav");
    EXPECT_EQ(NowPlaying(), "a");
    Command(IDC_PAUSE);
    RightClickBrowser("c.wav");
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(ScriptedMedia::opened().size(), 1u);
    EXPECT_TRUE(h.shown_boxes().empty());
}

TEST_F(Playback, ARightClickWithoutASelectionSaysSoAndChangesNothing) {
    QueueFiles({"a.wav"});
    // The selection is cleared before the snapshot, so that it does not count as a change. The
    // click is sent by hand because RightClickBrowser would select an entry first.
    h.call([] { SendMessageA(player.hwndFiles, LB_SETCURSEL, (WPARAM)-1, 0); });
    player_test::Snapshot before = h.call([] { return player_test::snapshot(); });
    h.click(h.control(IDC_FILES), 60, 100, 3);
    ASSERT_EQ(OpenBox(), "Error: No file selected");
    EXPECT_EQ(h.open_boxes().back().owner, h.control(IDC_FILES));
    h.dismiss_box();
    EXPECT_TRUE(h.call([] { return player_test::snapshot(); }) == before);
}

TEST_F(Playback, TheNoticeNamesTheFullPathCutToItsBuffer) {
    const std::string dir(120, 'm');
    QueueFiles({"a.wav", "b.wav"}, dir);
    RightClickBrowser("b.wav");
    std::string full = "Interrupting queue to play C:\\" + dir + "\\b.wav";
    ASSERT_EQ(h.open_boxes().size(), 1u);
    EXPECT_EQ(h.open_boxes().back().caption, "Message");
    // The whole message has 27 + 3 + 120 + 6 = 156 characters, of which 127 are shown. The path
    // alone has 129 and must still arrive uncut in szFile.
    EXPECT_EQ(h.open_boxes().back().text, full.substr(0, 127));
    h.dismiss_box();
    EXPECT_EQ(h.call([] { return std::string(player.szFile); }), "C:\\" + dir + "\\b.wav");
}

TEST_F(Playback, ADirectPlayPathTooLongIsRefusedNotCut) {
    const std::string dir(240, 'd');  // 243 with "C:\"; a name of 16 makes 260
    tree.file(dir + "/abcdefghijkl.wav", "RIFF");
    Start(dir);
    RightClickBrowser("abcdefghijkl.wav");
    ASSERT_EQ(OpenBox(), "Open Device Error: The file cannot be found. It may have been moved, renamed or deleted.");
    h.dismiss_box();
    // The path is refused before the engine is asked to open anything, so a shortened path can
    // never open some other file.
    EXPECT_TRUE(ScriptedMedia::opened().empty());
    EXPECT_EQ(PlayerFlags().playing, 0);
}

TEST_F(Playback, ADirectPlayStopsAndClosesEverythingFirst) {
    PlayingA();
    Command(IDC_PAUSE);
    Command(IDC_STOP);
    RightClickBrowser("c.wav");
    // Stop kept the three entries, so the direct play raises its notice here too.
    h.dismiss_box();
    ASSERT_EQ(ScriptedMedia::open_streams().size(), 1u);
    EXPECT_EQ(ScriptedMedia::open_streams()[0].native, tree.native("Music/c.wav"));
    EXPECT_EQ(PauseText(), "Pause");
}

}  // namespace
