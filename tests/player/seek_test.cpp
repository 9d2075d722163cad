// Seeking within the item that plays or is paused, for every kind of file,
// with the scripted engine and the virtual clock: by a press on the progress
// bar's track, by a drag with the button held and by the keys, in the queue
// and in a direct play. The device keeps its mode, the bar shows the new
// point at once, and a point at or past the length ends the item as its
// natural end does; the texts, buttons and queue are left as they were.
#include <gtest/gtest.h>

#include <functional>

#include "player/app/app.h"
#include "player_fixture.h"
#include "tests/support/case_name.h"

using orv::testing::ScriptedMedia;
using player_test::Flags;
using player_test::PlayerInTree;
using player_test::Transport;
using Entries = std::vector<std::string>;

namespace {

constexpr bool on = true, off = false;
constexpr DWORD kLength = 20000;
constexpr DWORD kStartAt = 7000;  // where each seek starts from
// The bar: 200 pixels from x = trunc(13.6 * 7), in the track rcProgress {91, 260, 304, 270}.
constexpr int kBarLeft = 95;
constexpr int kTrackY = 265;
const char* const kNone = "No file selected";

int BarX(int pixel) { return kBarLeft + pixel; }

struct Kind {
    const char* name;
    int command;
    const char* ext;
};
const Kind kKinds[] = {{"Wave", IDM_WAVE, ".wav"}, {"Midi", IDM_MIDI, ".mid"}, {"Video", IDM_VIDEO, ".avi"}};

class Seeking : public PlayerInTree {
public:
    // Files a and b of the kind in c:\music, each kLength long, the kind chosen.
    void StartKind(const Kind& kind) {
        ext = kind.ext;
        ScriptedMedia::set_default_length(kLength);
        for (const char* name : {"a", "b"}) tree.file(std::string("Music/") + name + ext, "data");
        Start("Music");
        Command(kind.command);
    }
    std::string File(const char* name) const { return std::string(name) + ext; }
    std::string Path(const char* name) const { return "c:\\music\\" + File(name); }
    // a and b queued, a playing.
    void PlayQueue() {
        Command(IDC_ADDALL);
        Command(IDC_PLAY);
    }
    // a and b queued, b played from the browser.
    void PlayDirect() {
        Command(IDC_ADDALL);
        RightClickBrowser(File("b"));
        h.dismiss_box();  // the queue is interrupted
    }

    DWORD Status(DWORD item) const {
        return h.call([item] {
            MCI_STATUS_PARMS status = {};
            status.dwItem = item;
            mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
            return (DWORD)status.dwReturn;
        });
    }
    DWORD Position() const { return Status(MCI_STATUS_POSITION); }
    DWORD Mode() const { return Status(MCI_STATUS_MODE); }
    int Progress() const { return h.call([] { return player.nProgress; }); }
    bool Green(int x) const { return h.color(h.main_window(), x, 266) == RGB(0, 255, 0); }
    // The bar as drawn: green up to its right edge and not after.
    void ExpectBarDrawn(int pixels) const {
        EXPECT_EQ(BarWidth(), pixels);
        if (pixels > 2) {
            EXPECT_TRUE(Green(BarX(pixels) - 2)) << pixels;
        }
        EXPECT_FALSE(Green(BarX(pixels) + 1)) << pixels;
    }

    void Press(int x, int y = kTrackY) {
        h.mouse_move(h.main_window(), x, y);
        h.mouse_down(h.main_window(), x, y);
        h.mouse_up(h.main_window(), x, y);
    }
    // The button pressed at `from`, moved through `through` and let go at `to`.
    void Drag(int from, std::initializer_list<POINT> through, int to) {
        HWND main = h.main_window();
        h.mouse_down(main, from, kTrackY);
        for (POINT p : through) h.mouse_move(main, p.x, p.y);
        h.mouse_up(main, to, kTrackY);
    }
    // Ctrl with `vk`, the keyboard focus on `focus` (any control).
    void CtrlKey(UINT vk, int focus) {
        HWND w = h.control(focus);
        h.call([w] { SetFocus(w); });
        h.key(vk, false, true);
        EXPECT_EQ(h.focus(), w) << "the focus stays";
    }

    std::string ext;
};

// What the player shows that a seek leaves alone.
struct Shown {
    Flags flags;
    std::string pause_text, now_playing, length, title;
    Entries queue;
    Transport buttons;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.flags << " '" << s.pause_text << "' '" << s.now_playing << "' " << s.length << " " << s.title << " "
        << s.queue.size() << " queued " << s.buttons;
}

Shown Showing(const Seeking& s) {
    return Shown{s.PlayerFlags(), s.PauseText(), s.NowPlaying(), s.Length(), s.h.title(), s.QueueEntries(),
                 s.Buttons()};
}

// ---- a seek, in each kind, start and mode ----

struct Way {
    const char* name;
    std::function<void(Seeking&)> seek;
    DWORD to;  // where the position goes; kLength: past the end
    int bar;   // the bar's width at once
};

const Way kWays[] = {
    {"PressOnTheTrack", [](Seeking& s) { s.Press(BarX(150)); }, 15000, 150},
    {"PressBeforeTheBar", [](Seeking& s) { s.Press(92); }, 0, 0},
    {"Drag", [](Seeking& s) { s.Drag(BarX(40), {{BarX(100), kTrackY}, {BarX(170), kTrackY}}, BarX(120)); }, 12000,
     120},
    {"CtrlRight", [](Seeking& s) { s.CtrlKey(VK_RIGHT, IDC_FILES); }, 12000, 120},
    {"CtrlLeft", [](Seeking& s) { s.CtrlKey(VK_LEFT, IDC_QUEUE); }, 2000, 20},
    {"CtrlLeftBeforeTheStart",
     [](Seeking& s) {
         s.CtrlKey(VK_LEFT, IDC_EXIT);
         s.CtrlKey(VK_LEFT, IDC_EXIT);
     },
     0, 0},
    {"CtrlHome", [](Seeking& s) { s.CtrlKey(VK_HOME, IDC_ADD); }, 0, 0},
    {"PressAtTheEndOfTheBar", [](Seeking& s) { s.Press(BarX(200)); }, kLength, 200},
    {"PressPastTheBar", [](Seeking& s) { s.Press(303); }, kLength, 200},
    {"CtrlRightPastTheEnd",
     [](Seeking& s) {
         for (int i = 0; i < 3; ++i) s.CtrlKey(VK_RIGHT, IDC_VOLUP);
     },
     kLength, 200},
    {"DragPastTheEnd", [](Seeking& s) { s.Drag(BarX(40), {{380, kTrackY}}, 380); }, kLength, 200},
};

struct SeekCase {
    const Kind* kind;
    bool direct;
    bool paused;
    const Way* way;
};
void PrintTo(const SeekCase& c, std::ostream* os) {
    *os << c.kind->name << (c.direct ? "DirectPlay" : "Queue") << (c.paused ? "Paused" : "Playing") << c.way->name;
}

std::vector<SeekCase> AllSeekCases() {
    std::vector<SeekCase> cases;
    for (const Kind& kind : kKinds)
        for (bool direct : {false, true})
            for (bool paused : {false, true})
                for (const Way& way : kWays) cases.push_back({&kind, direct, paused, &way});
    return cases;
}

class Seeks : public Seeking, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(Seeks, MoveThePositionAndKeepTheRest) {
    const SeekCase& c = GetParam();
    StartKind(*c.kind);
    if (c.direct)
        PlayDirect();
    else
        PlayQueue();
    const char* item = c.direct ? "b" : "a";
    ASSERT_EQ(NowPlaying(), item);
    h.advance(kStartAt);
    if (c.paused) Command(IDC_PAUSE);
    ASSERT_EQ(Position(), kStartAt);
    const Shown before = Showing(*this);

    c.way->seek(*this);
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
    EXPECT_EQ(h.call([] { return GetCapture(); }), nullptr) << "the release lets the mouse go";
    EXPECT_EQ(Position(), c.way->to);
    ExpectBarDrawn(c.way->bar);

    if (c.way->to >= kLength) {
        // The next tick finds the item ended, and the player goes on as at its end.
        h.advance(1000);
        EXPECT_EQ(PauseText(), "Pause");
        if (c.direct) {
            EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 0, 0, false}));
            EXPECT_EQ(NowPlaying(), kNone);
            EXPECT_EQ(QueueEntries(), (Entries{Path("a"), Path("b")}));
            EXPECT_EQ(Buttons(), (Transport{on, off, on, on, on}));
        } else {
            EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
            EXPECT_EQ(NowPlaying(), "b");
            EXPECT_EQ(QueueEntries(), (Entries{Path("b")}));
            EXPECT_EQ(Buttons(), (Transport{off, on, on, on, off}));
            EXPECT_EQ(Position(), 0u) << "b starts from its beginning";
        }
        return;
    }

    EXPECT_EQ(Showing(*this), before);
    EXPECT_EQ(Mode(), c.paused ? (DWORD)MCI_MODE_PAUSE : (DWORD)MCI_MODE_PLAY);
    if (c.paused) {
        h.advance(3000);
        EXPECT_EQ(Position(), c.way->to) << "paused stays paused there";
        Command(IDC_PAUSE);
    }
    h.advance(1000);
    EXPECT_EQ(Position(), c.way->to + 1000) << "playing goes on from the new point";
    EXPECT_EQ(Progress(), int((c.way->to + 1000) * 200 / kLength));
    EXPECT_EQ(NowPlaying(), item);
}

INSTANTIATE_TEST_SUITE_P(Rows, Seeks, ::testing::ValuesIn(AllSeekCases()), orv::testing::CaseName());

// ---- nothing to seek in ----

struct Still {
    const char* name;
    std::function<void(Seeking&)> state;
};

const Still kStill[] = {
    {"NothingQueued", [](Seeking&) {}},
    {"QueuedNotStarted", [](Seeking& s) { s.Command(IDC_ADDALL); }},
    {"Stopped",
     [](Seeking& s) {
         s.PlayQueue();
         s.h.advance(3000);
         s.Command(IDC_STOP);
     }},
    {"Skipped",
     [](Seeking& s) {
         s.PlayQueue();
         s.h.advance(3000);
         s.Command(IDC_SKIP);
     }},
    {"AfterADirectPlayEnded",
     [](Seeking& s) {
         s.PlayDirect();
         s.h.advance(kLength + 1000);
     }},
    {"StalledOnAFailedStart",
     [](Seeking& s) {
         ScriptedMedia::fail(s.tree.native("Music/" + s.File("b")), orv::testing::MediaStep::Open,
                             MCIERR_FILE_NOT_FOUND);
         s.PlayQueue();
         s.h.advance(kLength + 1000);
         s.h.dismiss_box();
     }},
};

// The ways of seeking, with the focus left where it is.
const Way kMisses[] = {
    {"PressOnTheTrack", [](Seeking& s) { s.Press(BarX(150)); }},
    {"DragOnTheTrack", [](Seeking& s) { s.Drag(BarX(40), {{BarX(100), kTrackY}}, BarX(120)); }},
    {"CtrlRight", [](Seeking& s) { s.h.key(VK_RIGHT, false, true); }},
    {"CtrlLeft", [](Seeking& s) { s.h.key(VK_LEFT, false, true); }},
    {"CtrlHome", [](Seeking& s) { s.h.key(VK_HOME, false, true); }},
};

struct StillCase {
    const Still* state;
    const Way* way;
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.state->name << c.way->name; }

std::vector<StillCase> AllStillCases() {
    std::vector<StillCase> cases;
    for (const Still& state : kStill)
        for (const Way& way : kMisses) cases.push_back({&state, &way});
    return cases;
}

class NoSeek : public Seeking, public ::testing::WithParamInterface<StillCase> {};

TEST_P(NoSeek, WithoutAnItemPlayingOrPaused) {
    StartKind(kKinds[0]);
    GetParam().state->state(*this);
    std::vector<std::string> opened = ScriptedMedia::opened();
    player_test::Snapshot before = h.call(player_test::snapshot);
    GetParam().way->seek(*this);
    EXPECT_TRUE(h.call(player_test::snapshot) == before);
    EXPECT_EQ(ScriptedMedia::opened(), opened);
    EXPECT_EQ(h.call([] { return GetCapture(); }), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, NoSeek, ::testing::ValuesIn(AllStillCases()), orv::testing::CaseName());

TEST_F(Seeking, APressBesideTheTrackIsNoSeek) {
    StartKind(kKinds[0]);
    PlayQueue();
    h.advance(kStartAt);
    const POINT beside[] = {{90, kTrackY}, {304, kTrackY}, {200, 259}, {200, 270}, {60, 240}};
    for (POINT p : beside) {
        player_test::Snapshot before = h.call(player_test::snapshot);
        Press(int(p.x), int(p.y));
        EXPECT_TRUE(h.call(player_test::snapshot) == before) << p.x << "," << p.y;
        EXPECT_EQ(Position(), kStartAt);
    }
}

// ---- the drag ----

TEST_F(Seeking, TheBarFollowsThePointerWhileTheButtonIsHeld) {
    StartKind(kKinds[1]);
    PlayQueue();
    h.advance(kStartAt);
    HWND main = h.main_window();
    h.mouse_down(main, BarX(40), kTrackY);
    EXPECT_EQ(h.call([] { return GetCapture(); }), main) << "the press holds the mouse";
    ExpectBarDrawn(40);
    EXPECT_EQ(Position(), 4000u);
    struct Step {
        int x, y;
        DWORD to;
        int bar;
    } steps[] = {
        {BarX(100), kTrackY, 10000, 100},
        {BarX(101), kTrackY, 10100, 101},  // one pixel is a seek too
        {BarX(150), 200, 15000, 150},      // off the track, above it: the x still counts
        {10, 275, 0, 0},                   // left of the bar, below it
        {BarX(60), kTrackY, 6000, 60},
    };
    for (const Step& s : steps) {
        h.mouse_move(main, s.x, s.y);
        EXPECT_EQ(Position(), s.to) << s.x;
        ExpectBarDrawn(s.bar);
        EXPECT_EQ(Mode(), (DWORD)MCI_MODE_PLAY);
    }
    // Held still, the item plays on from the point, and a release there
    // leaves it playing on.
    h.advance(1000);
    h.mouse_move(main, BarX(60), kTrackY + 2);
    h.mouse_up(main, BarX(60), kTrackY);
    EXPECT_EQ(Position(), 7000u);
    EXPECT_EQ(BarWidth(), 70);
    EXPECT_EQ(h.call([] { return GetCapture(); }), nullptr);
    h.mouse_move(main, BarX(180), kTrackY);
    EXPECT_EQ(Position(), 7000u) << "a move after the release seeks nothing";
    h.advance(1000);
    EXPECT_EQ(Position(), 8000u);
    EXPECT_EQ(BarWidth(), 80);
}

TEST_F(Seeking, ADragEndsWithTheItemItBeganIn) {
    StartKind(kKinds[2]);
    PlayQueue();
    h.advance(kStartAt);
    HWND main = h.main_window();
    h.mouse_down(main, BarX(180), kTrackY);  // a is at 18 s
    h.advance(3000);                         // a ends at the tick; b starts
    ASSERT_EQ(NowPlaying(), "b");
    DWORD b_at = Position();
    h.mouse_move(main, BarX(100), kTrackY);
    h.mouse_up(main, BarX(100), kTrackY);
    EXPECT_EQ(Position(), b_at) << "b is not moved by the drag begun in a";
    EXPECT_EQ(h.call([] { return GetCapture(); }), nullptr);
    EXPECT_EQ(QueueEntries(), (Entries{Path("b")}));
}

TEST_F(Seeking, AZeroLengthKeepsTheBarEmpty) {
    StartKind(kKinds[0]);
    ScriptedMedia::set_length(tree.native("Music/a.wav"), 0);
    PlayQueue();
    CtrlKey(VK_HOME, IDC_FILES);
    EXPECT_EQ(BarWidth(), 0);
    h.advance(1000);
    EXPECT_EQ(NowPlaying(), "b") << "a point at the length of 0 is its end";
}

}  // namespace
