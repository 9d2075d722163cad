// The play queue: the paths it builds, its operations, their buttons and the title peek.
#include <gtest/gtest.h>

#include <cstring>

#include "player/app/app.h"
#include "player_fixture.h"
#include "platform/testing/scripted_engine.h"
#include "tests/mm/media_files.h"
#include "tests/support/case_name.h"

using player_test::PlayerInTree;
using player_test::Transport;
using Entries = std::vector<std::string>;

// A test fixture over a player in a file tree. It adds no state; it only replaces how a command
// reaches the player, and the tests below read the queue, buttons and title through the base
// fixture.
class Queue : public PlayerInTree {
protected:
    // Sends WM_COMMAND straight to the window holding the browser list, with no control handle, so
    // a command reaches the player even while the button of the same id is disabled. SendMessageA
    // returns only once the message is handled, so a test can check the result on its next line.
    void Command(int id) {
        h.call([id] { SendMessageA(GetParent(player.hwndFiles), WM_COMMAND, id, 0); });
    }
};

// The directory C:\Media\New Songs\Deep keeps its case from the blank in "New Songs" on, which
// gives c:\media\new Songs\Deep. The file name after it is lower-case all the same, though the
// file on disk is Track01.wav.
TEST_F(Queue, PathsAreLowerCasedUpToTheFirstBlankOfTheDirectory) {
    tree.file("Media/New Songs/Deep/Track01.wav", "data");
    tree.file("Root.wav", "data");
    Start("Media/New Songs/Deep");
    DoubleClickBrowser("track01.wav");
    // The same file a second time: the queue keeps duplicates.
    DoubleClickBrowser("track01.wav");
    // Goes to the drive's root, so the next entry is built from a directory with no folder name,
    // and must come out with a single backslash.
    DoubleClickBrowser("[-c-]");
    SelectBrowser("root.wav");
    Press(IDC_ADD);
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\media\\new Songs\\Deep\\track01.wav", "c:\\media\\new Songs\\Deep\\track01.wav",
                                       "c:\\root.wav"}));
    EXPECT_EQ(h.selection(h.control(IDC_FILES)), BrowserIndex("root.wav")) << "adding leaves the selection";
}

TEST_F(Queue, APathLongerThanTheLimitIsNotAdded) {
    // "C:\" and the folder make 249 characters; a backslash and the name must fit in 259.
    const std::string dir(246, 'd');
    tree.file(dir + "/abcde.wav", "data");   // 259 in all
    tree.file(dir + "/abcdef.wav", "data");  // 260
    Start(dir);
    DoubleClickBrowser("abcdef.wav");
    EXPECT_TRUE(QueueEntries().empty());
    // A refused path also leaves the buttons alone: Play would be on had the add been counted.
    EXPECT_EQ(Buttons(), (Transport{false, false, false, false, false}));
    DoubleClickBrowser("abcde.wav");
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].size(), 259u);
    // Add All meets both files and skips only the one that is too long, so the queue grows by one,
    // from 1 to 2.
    Command(IDC_ADDALL);
    EXPECT_EQ(QueueEntries().size(), 2u);
}

// The folder Zed and the drive are browser entries too, but they are not queued. The files come in
// the list's sorted order, A.wav before b.wav, not in the order they were made.
TEST_F(Queue, AddAllTakesTheFileEntriesInBrowserOrder) {
    tree.file("Music/b.wav", "data");
    tree.file("Music/A.wav", "data");
    tree.dir("Music/Zed");
    Start("Music");
    Command(IDC_ADDALL);
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\music\\a.wav", "c:\\music\\b.wav"}));
}

TEST_F(Queue, AddAllOnABrowserOfOneEntryAddsNothing) {
    Start();
    ASSERT_EQ(BrowserEntries(), Entries{"[-c-]"});
    Command(IDC_ADDALL);
    EXPECT_TRUE(QueueEntries().empty());
    // The drive entry's text is left in player.szFile although nothing was queued.
    EXPECT_STREQ(h.call([] { return std::string(player.szFile); }).c_str(), "[-c-]");
}

// Indexes shift as entries go: removing entry 2 takes c.wav, and the selection then falls on entry
// 0, so a second Remove takes a.wav without another click. The double click clears the whole
// queue, not just the entry under it.
TEST_F(Queue, RemoveSelectsTheFirstEntryAndClearEmptiesTheQueue) {
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) tree.file(name, "data");
    Start();
    Command(IDC_ADDALL);
    h.click_entry(h.control(IDC_QUEUE), 2);
    Command(IDC_REMOVE);
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\a.wav", "c:\\b.wav", "c:\\d.wav"}));
    EXPECT_EQ(h.selection(h.control(IDC_QUEUE)), 0);
    Command(IDC_REMOVE);  // entry 0, now selected
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\b.wav", "c:\\d.wav"}));
    h.double_click_entry(h.control(IDC_QUEUE), 1);
    EXPECT_TRUE(QueueEntries().empty());
    h.call([] { SendMessageA(player.hwndQueue, LB_SETCURSEL, (WPARAM)-1, 0); });
    Command(IDC_REMOVE);  // nothing selected, nothing left: only the buttons
    EXPECT_EQ(Buttons(), (Transport{false, false, false, false, false}));
}

// With no direct play running, an emptied queue hands the selection over to the browser list.
TEST_F(Queue, RemovingTheLastEntryWithoutADirectPlaySelectsTheFirstBrowserEntry) {
    tree.file("a.wav", "data");
    Start();
    DoubleClickBrowser("a.wav");
    h.click_entry(h.control(IDC_QUEUE), 0);
    Command(IDC_REMOVE);
    EXPECT_EQ(h.selection(h.control(IDC_FILES)), 0);
}

// The buttons after each operation, from every button enabled and from every
// button disabled, so that "unchanged" is seen both ways.
enum class Op { AddOne, AddAll, AddAllNothing, RemoveLeavingEntries, RemoveLast, Clear, Peek };
// Off and On are fixed results; Same means whatever state the button had before the operation.
enum B { Off, On, Same };

// One row of the table: playing and direct go into the player's flags and pause_text into the
// Pause button's caption before the operation. The five expected states stand in the order of
// Transport's fields.
struct ButtonCase {
    const char* name;
    Op op;
    int playing, direct;
    const char* pause_text;
    B play, pause, skip, stop, remove;
};

// googletest finds this overload by argument type and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class QueueButtons : public Queue, public ::testing::WithParamInterface<ButtonCase> {};

// Puts the player in the row's state by writing its flags and controls directly, runs one
// operation, then compares all five buttons. The queue is rebuilt at the start of each pass,
// because the operation of the first may have changed it.
TEST_P(QueueButtons, FollowTheRulesOfEachOperation) {
    const ButtonCase c = GetParam();
    tree.file("Music/a.wav", "data");
    tree.file("Music/b.wav", "data");
    tree.dir("Music/Only/Sub");
    Start(c.op == Op::AddAllNothing ? "Music/Only" : "Music");
    for (bool from : {true, false}) {
        h.call([&] {
            SendMessageA(player.hwndQueue, LB_RESETCONTENT, 0, 0);
            // Remove and Clear must empty the queue in their rows, so they get one entry. The
            // others get two: RemoveLeavingEntries needs one left over, and Peek clicks entry 1.
            int entries = c.op == Op::RemoveLast || c.op == Op::Clear ? 1 : 2;
            for (int i = 0; i < entries; ++i) SendMessageA(player.hwndQueue, LB_ADDSTRING, 0, (LPARAM)"c:\\music\\a.wav");
            // Remove acts on the selected entry, so one is selected beforehand.
            SendMessageA(player.hwndQueue, LB_SETCURSEL, 0, 0);
            player.fPlaying = c.playing;
            player.fDirectPlay = c.direct;
            SetWindowTextA(player.hwndPause, c.pause_text);
            for (HWND b : {player.hwndPlay, player.hwndPause, player.hwndSkip, player.hwndStop, player.hwndRemove})
                EnableWindow(b, from);
        });
        switch (c.op) {
        case Op::AddOne: DoubleClickBrowser("a.wav"); break;
        case Op::AddAll:
        case Op::AddAllNothing: Command(IDC_ADDALL); break;
        case Op::RemoveLeavingEntries:
        case Op::RemoveLast: Command(IDC_REMOVE); break;
        case Op::Clear: h.double_click_entry(h.control(IDC_QUEUE), 0); break;
        case Op::Peek: h.click_entry(h.control(IDC_QUEUE), 1); break;
        }
        // For AddOneIdle, Pause is Same, so it must be enabled in the first pass and disabled in
        // the second, while Play is On and must be enabled in both.
        auto want = [from](B b) { return b == Same ? from : b == On; };
        EXPECT_EQ(Buttons(), (Transport{want(c.play), want(c.pause), want(c.skip), want(c.stop), want(c.remove)}))
            << (from ? "from all enabled" : "from all disabled");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QueueButtons,
    ::testing::Values(
        ButtonCase{"AddOneIdle", Op::AddOne, 0, 0, "Pause", On, Same, On, Same, On},
        ButtonCase{"AddOnePlaying", Op::AddOne, 1, 0, "Pause", Off, Same, On, Same, On},
        ButtonCase{"AddOneWhilePauseReadsResume", Op::AddOne, 0, 0, "Resume", Off, Same, On, Same, On},
        ButtonCase{"AddAllIdle", Op::AddAll, 0, 0, "Pause", On, Off, On, Same, On},
        // Pause keeps its state while an item plays or is paused.
        ButtonCase{"AddAllPlaying", Op::AddAll, 1, 0, "Pause", Off, Same, On, Same, On},
        ButtonCase{"AddAllPaused", Op::AddAll, 1, 0, "Resume", Off, Same, On, Same, On},
        ButtonCase{"AddAllNothingIdle", Op::AddAllNothing, 0, 0, "Pause", Same, Same, Same, Same, Same},
        ButtonCase{"AddAllNothingPlaying", Op::AddAllNothing, 1, 0, "Pause", Off, Same, Same, Same, Same},
        ButtonCase{"RemoveLeavingEntries", Op::RemoveLeavingEntries, 1, 0, "Pause", Same, Same, Same, Same, Same},
        ButtonCase{"RemoveLastDuringDirectPlay", Op::RemoveLast, 1, 1, "Pause", Off, On, Off, On, Off},
        ButtonCase{"RemoveLast", Op::RemoveLast, 1, 0, "Pause", Off, Off, Off, Off, Off},
        ButtonCase{"ClearDuringDirectPlay", Op::Clear, 1, 1, "Pause", Off, On, Off, On, Off},
        ButtonCase{"Clear", Op::Clear, 1, 0, "Pause", Off, Off, Off, Off, Off},
        ButtonCase{"TitlePeek", Op::Peek, 0, 0, "Pause", Same, Same, Same, Same, Same}),
    orv::testing::CaseName());

TEST_F(Queue, AClickShowsTheEntryInTheTitleFor2000Ms) {
    tree.file("a.wav", "data");
    tree.file("b.wav", "data");
    Start();
    Command(IDC_ADDALL);
    HWND queue = h.control(IDC_QUEUE);
    h.click_entry(queue, 0);
    EXPECT_EQ(h.title(), "c:\\a.wav");
    h.advance(1000);
    h.click_entry(queue, 1);  // restarts the 2000 ms
    EXPECT_EQ(h.title(), "c:\\b.wav");
    // This is 2999 ms after the first click, well past that click's own 2000, so the title would
    // be back by now had the second click not restarted the time.
    h.advance(1999);
    EXPECT_EQ(h.title(), "c:\\b.wav");
    h.advance(1);
    EXPECT_EQ(h.title(), "Orvelline");
}

TEST_F(Queue, ThePeekEndsAtADoubleClickOnEitherList) {
    tree.file("a.wav", "data");
    tree.dir("Sub");
    Start();
    DoubleClickBrowser("a.wav");
    HWND queue = h.control(IDC_QUEUE);
    h.click_entry(queue, 0);
    // Opens a folder and queues nothing, so it is the double click itself that ends the peek.
    DoubleClickBrowser("[Sub]");
    EXPECT_EQ(h.title(), "Orvelline");
    h.click_entry(queue, 0);
    EXPECT_EQ(h.title(), "c:\\a.wav");
    h.double_click_entry(queue, 0);  // the first click peeks, the second clears
    EXPECT_EQ(h.title(), "Orvelline");
    EXPECT_TRUE(QueueEntries().empty());
    // Runs past the 2000 ms to show that no timer left over from the peek changes the title later.
    h.advance(5000);
    EXPECT_EQ(h.title(), "Orvelline");
}

// A queued entry is lower-cased, but it plays the file the user picked in the
// folder the player was in, whichever of its case twins at any level that is.
const char* const kTwinFolders[] = {"Media/CaseA/Sub", "media/casea/sub", "Media/casea/Sub", "MEDIA/CaseA/sub"};

// The folder the player starts in, one of kTwinFolders.
struct TwinCase {
    const char* start;
};
void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.start; }

class QueueOfTwins : public Queue, public ::testing::WithParamInterface<TwinCase> {};

// No folder name has a blank, so all four x.wav files give the same lower-cased queue entry. Only
// the native paths opened can tell which twin was played.
TEST_P(QueueOfTwins, PlayTheFileOfTheFolderTheyWereAddedIn) {
    DWORD length = 3000;
    for (const char* folder : kTwinFolders) {
        tree.file(std::string(folder) + "/x.wav", "data");
        tree.file(std::string(folder) + "/y.wav", "data");
        // Each x.wav gets a length of its own: 3000, 6000, 9000 and 12000 ms in folder order.
        orv::testing::ScriptedMedia::set_length(tree.native(std::string(folder) + "/x.wav"), length);
        length += 3000;
    }
    const std::string picked = tree.native(std::string(GetParam().start) + "/x.wav");
    Start(GetParam().start);
    Command(IDC_ADDALL);  // x.wav and y.wav
    SelectBrowser("x.wav");
    Press(IDC_ADD);
    DoubleClickBrowser("x.wav");
    ASSERT_EQ(QueueEntries().size(), 4u);
    Press(IDC_PLAY);
    // Stops as soon as the queue is empty; the 60 ticks only bound the wait, and three plays of
    // the longest x.wav take 36 seconds.
    for (int tick = 0; tick < 60 && !QueueEntries().empty(); ++tick) h.advance(1000);
    // Add All gives x.wav and y.wav, then the Add button and the double click each add x.wav
    // again.
    EXPECT_EQ(orv::testing::ScriptedMedia::opened(),
              (Entries{picked, tree.native(std::string(GetParam().start) + "/y.wav"), picked, picked}));
}

INSTANTIATE_TEST_SUITE_P(StartedIn, QueueOfTwins,
                         ::testing::Values(TwinCase{kTwinFolders[0]}, TwinCase{kTwinFolders[1]},
                                           TwinCase{kTwinFolders[2]}, TwinCase{kTwinFolders[3]}),
                         orv::testing::CaseName());

// The engine is made ready, on a thread of its own, when the queue gets its
// first entry, for that entry's kind; the queue's emptying lets go of what
// was made ready. Browsing, and a queue that grows on, ask for nothing.
struct ReadyCase {
    const char* name;
    int kind;  // the File Type command, 0 for wave as at start
    const char* file;
    const char* prepared;
};

class QueueMakesTheEngineReady : public Queue, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(QueueMakesTheEngineReady, AtTheFirstEntryAndLetsGoWhenItEmpties) {
    const ReadyCase& c = GetParam();
    // A second file with the same extension, such as other.mid for a.mid, so that it is listed
    // under the same File Type.
    const std::string other = std::string("other") + std::strrchr(c.file, '.');
    tree.file(std::string("Music/") + c.file, "data");
    tree.file("Music/" + other, "data");
    Start("Music");
    if (c.kind) Command(c.kind);
    const orv::testing::ScriptedEngine& engine = orv::testing::scripted_engine();
    EXPECT_TRUE(engine.preparations().empty()) << "browsing alone";
    DoubleClickBrowser(c.file);
    // The preparation is made on another thread, so the test polls for it, for up to 5000 ms.
    EXPECT_TRUE(orv::testing::eventually([&] { return engine.preparations() == Entries{c.prepared}; }, 5000))
        << ::testing::PrintToString(engine.preparations());
    // Must ask for nothing: the exact comparison after the clear would show a second preparation
    // between the first and the release.
    DoubleClickBrowser(other);
    h.double_click_entry(h.control(IDC_QUEUE), 0);  // clears the queue
    ASSERT_TRUE(QueueEntries().empty());
    EXPECT_TRUE(orv::testing::eventually([&] { return engine.preparations() == Entries{c.prepared, "release"}; }, 5000))
        << ::testing::PrintToString(engine.preparations());
}

// A video is made ready again once its device closes, while it is still the
// first entry; a new first entry is made ready, whatever the one before.
TEST_F(Queue, AVideoIsMadeReadyAgainAfterStopAndANewFirstEntryInItsPlace) {
    for (const char* name : {"a.avi", "b.avi"}) tree.file(std::string("Video/") + name, "data");
    Start("Video");
    Command(IDM_VIDEO);
    const orv::testing::ScriptedEngine& engine = orv::testing::scripted_engine();
    // Compares the whole list of requests so far, so one too many fails as surely as one missing.
    // Waiting after each step also ties each new request to the step that caused it.
    auto asked = [&](const Entries& want) {
        return orv::testing::eventually([&] { return engine.preparations() == want; }, 5000);
    };
    Command(IDC_ADDALL);
    EXPECT_TRUE(asked({"prepare video"})) << ::testing::PrintToString(engine.preparations());
    Press(IDC_PLAY);
    // Stop leaves a.avi first in the queue, so closing its device brings the second preparation.
    Press(IDC_STOP);
    EXPECT_TRUE(asked({"prepare video", "prepare video"})) << ::testing::PrintToString(engine.preparations());
    h.click_entry(h.control(IDC_QUEUE), 0);
    // Takes out a.avi and puts b.avi first, which brings the third.
    Command(IDC_REMOVE);
    EXPECT_TRUE(asked({"prepare video", "prepare video", "prepare video"}))
        << ::testing::PrintToString(engine.preparations());
    h.double_click_entry(h.control(IDC_QUEUE), 0);  // clears the queue
    EXPECT_TRUE(asked({"prepare video", "prepare video", "prepare video", "release"}))
        << ::testing::PrintToString(engine.preparations());
}

// Wave is the kind at start and sends no command; the other two switch the File Type first, so
// that the browser lists their files.
INSTANTIATE_TEST_SUITE_P(, QueueMakesTheEngineReady,
                         ::testing::Values(ReadyCase{"Wave", 0, "a.wav", "prepare wave"},
                                           ReadyCase{"Midi", IDM_MIDI, "a.mid", "prepare midi"},
                                           ReadyCase{"Video", IDM_VIDEO, "a.avi", "prepare video"}),
                         orv::testing::CaseName());
