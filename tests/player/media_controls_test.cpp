// The player driven from the desktop's media controls on a private session
// bus: each request in each state does what the button of the same meaning
// does, or nothing when that button is disabled; the properties and their
// change signals follow play, pause, skip, stop and the end of an item.
#include <gtest/gtest.h>
#include <gio/gio.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "platform/testing/private_bus.h"
#include "player/app/app.h"
#include "player_fixture.h"
#include "tests/support/case_name.h"

using orv::testing::BusClient;
using orv::testing::MediaStep;
using orv::testing::ScriptedMedia;
using orv::testing::PrivateBus;
using player_test::Flags;
using player_test::Transport;
using Entries = std::vector<std::string>;

namespace {

constexpr const char* kRoot = "org.mpris.MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
// A copy started with --new-window takes this name with ".instance" and its process id added, as
// SecondCopyHandsItsFilesOver expects.
constexpr const char* kName = "org.mpris.MediaPlayer2.orvelline";
constexpr bool on = true, off = false;

// Takes over the caller's reference and releases it, so `v` must not be used afterwards. With type
// annotation off, a string prints in single quotes and a 64-bit number as bare digits, which is
// why expected values read "'Playing'" but "3000000". A property that could not be read gives
// "(none)", which fails a comparison instead of crashing.
std::string Text(GVariant* v) {
    if (!v) return "(none)";
    char* printed = g_variant_print(v, FALSE);
    std::string s = printed;
    g_free(printed);
    g_variant_unref(v);
    return s;
}

// The bus comes first and goes last, so the player meets it from its start.
struct WithBus {
    PrivateBus bus;
};

class MediaControls : public WithBus, public player_test::PlayerInTree {
public:
    // Starts the player on a queue of `names` in c:\music and waits for it on the bus.
    void StartWith(const Entries& names) {
        ASSERT_TRUE(bus.running());
        QueueFiles(names);
        ASSERT_TRUE(client.wait_for_name(kName));
    }
    // The player with a, b and c queued and a playing.
    void PlayingA() {
        StartWith({"a.wav", "b.wav", "c.wav"});
        Command(IDC_PLAY);
    }
    void PausedA() {
        PlayingA();
        Command(IDC_PAUSE);
    }
    // A request, once the player has run what it posted.
    // The bus answers a request before it posts the request's command: after
    // `send`, wait (bounded) for a command to reach the window or the program
    // to end.
    void AwaitCommand(const std::function<void()>& send) {
        const size_t before = Received();
        send();
        EXPECT_TRUE(orv::testing::wait_for([&] { return h.finished() || Received() != before; }))
            << "the request's command never reached the window";
        if (!h.finished()) h.run_until_idle();
    }
    // A request that the bus refuses itself: in the time a command takes to
    // come, none reaches the window.
    void AwaitNoCommand(const std::function<void()>& send) {
        const size_t before = Received();
        send();
        for (int waited = 0; waited < 500 && Received() == before; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(Received(), before) << "a command reached the window";
        h.run_until_idle();
    }
    size_t Received() { return h.call([this] { return h.commands().size(); }); }
    void Request(const char* method) {
        AwaitCommand([&] { EXPECT_EQ(client.call(kPlayer, method), "") << method; });
    }
    // A request's command as the bus posts it, for states reached on the
    // virtual clock: the bus's thread would read the clock with nothing
    // ordering it after the test's own moves of it.
    void Posted(int command) { Command(IDM_MEDIA_FIRST + command); }
    std::string Property(const char* name) { return Text(client.get(kPlayer, name)); }
    // The box open now, read on the program's thread, which may be showing it.
    std::string BoxNow() { return h.ask([this] { return OpenBox(); }); }
    std::string Uri(const std::string& name) {
        char* uri = g_filename_to_uri(tree.native("Music/" + name).c_str(), nullptr, nullptr);
        std::string s = uri;
        g_free(uri);
        return s;
    }
    Entries Queue(const Entries& names) {
        Entries paths;
        for (const std::string& n : names) paths.push_back("c:\\music\\" + n);
        return paths;
    }

    BusClient client;
};

// A request in a state: what the player shows afterwards.
struct Row {
    const char* name;
    // Runs on the fixture itself, so a row can start the player and press its buttons before the
    // request is sent.
    std::function<void(MediaControls&)> state;
    const char* method;
    bool changes;  // false: the request does nothing at all
    // As the rows use them: playing is {1, 0, 0, 0, true}, paused {1, 1, 0, 0, false}, stopped {0,
    // 0, 1, 0, false}. A player that has not played yet has zeros and false.
    Flags flags;
    const char* now_playing;
    Entries queue;
    Transport buttons;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class Requests : public MediaControls, public ::testing::WithParamInterface<Row> {};

TEST_P(Requests, ActAsTheirButtons) {
    const Row& r = GetParam();
    r.state(*this);
    player_test::Snapshot before = h.call(player_test::snapshot);
    Request(r.method);
    // Rows without a change leave the remaining fields zeroed, now_playing a null pointer among
    // them, so the test has to return before reading them. Comparing whole snapshots also catches
    // a change that the row has no field for.
    if (!r.changes) {
        EXPECT_TRUE(h.call(player_test::snapshot) == before);
        return;
    }
    EXPECT_EQ(PlayerFlags(), r.flags);
    EXPECT_EQ(NowPlaying(), r.now_playing);
    EXPECT_EQ(QueueEntries(), Queue(r.queue));
    EXPECT_EQ(Buttons(), r.buttons);
    // A request must not bring up a message box either; an open one would have its text printed
    // here.
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
}

const auto kEmpty = [](MediaControls& m) { m.StartWith({}); };
const auto kQueued = [](MediaControls& m) { m.StartWith({"a.wav", "b.wav", "c.wav"}); };
const auto kPlaying = [](MediaControls& m) { m.PlayingA(); };
const auto kPaused = [](MediaControls& m) { m.PausedA(); };
// With one entry, Next has nothing to go to, so this state tests the end of the queue.
const auto kLastPlaying = [](MediaControls& m) {
    m.StartWith({"a.wav"});
    m.Command(IDC_PLAY);
};
// Stop keeps a at the top of the queue. Next from here therefore drops a and plays b.
const auto kStopped = [](MediaControls& m) {
    m.PlayingA();
    m.Command(IDC_STOP);
};
// The Skip button drops a and leaves the player idle with b on top; it does not start b. Next from
// here therefore plays b and drops nothing.
const auto kSkipped = [](MediaControls& m) {
    m.PlayingA();
    m.Command(IDC_SKIP);
};
const Entries kABC = {"a.wav", "b.wav", "c.wav"};
const char* const kNone = "No file selected";

// The playing entry stays at the top of the queue until it is left. With a, b, c queued and a
// playing, Next gives "b" and the queue b, c; Stop leaves a, b, c. PlayPause acts as Play when
// idle or paused and as Pause while playing.
INSTANTIATE_TEST_SUITE_P(
    Rows, Requests,
    ::testing::Values(
        // Idle with an empty queue: every transport button is disabled.
        Row{"PlayPauseWithNothingQueued", kEmpty, "PlayPause", false},
        Row{"PlayWithNothingQueued", kEmpty, "Play", false},
        Row{"PauseWithNothingQueued", kEmpty, "Pause", false},
        Row{"StopWithNothingQueued", kEmpty, "Stop", false},
        Row{"NextWithNothingQueued", kEmpty, "Next", false},
        // Idle with entries: Play and PlayPause start the queue.
        Row{"PlayPauseStartsTheQueue", kQueued, "PlayPause", true, {1, 0, 0, 0, true}, "a", kABC,
            {off, on, on, on, off}},
        Row{"PlayStartsTheQueue", kQueued, "Play", true, {1, 0, 0, 0, true}, "a", kABC, {off, on, on, on, off}},
        Row{"PauseWhileIdle", kQueued, "Pause", false},
        Row{"StopWhileIdle", kQueued, "Stop", false},
        // Nothing was started, so the skip drops nothing, and the top plays.
        Row{"NextWhileIdlePlaysTheTop", kQueued, "Next", true, {1, 0, 0, 0, true}, "a", kABC,
            {off, on, on, on, off}},
        // Playing.
        Row{"PlayPausePauses", kPlaying, "PlayPause", true, {1, 1, 0, 0, false}, "a", kABC,
            {off, on, off, on, off}},
        Row{"PlayWhilePlaying", kPlaying, "Play", false},
        Row{"PausePauses", kPlaying, "Pause", true, {1, 1, 0, 0, false}, "a", kABC, {off, on, off, on, off}},
        Row{"StopStops", kPlaying, "Stop", true, {0, 0, 1, 0, false}, kNone, kABC, {on, off, on, off, on}},
        Row{"NextPlaysTheNextEntry", kPlaying, "Next", true, {1, 0, 0, 0, true}, "b", {"b.wav", "c.wav"},
            {off, on, on, on, off}},
        Row{"NextOnTheLastEntryEndsPlaying", kLastPlaying, "Next", true, {0, 0, 1, 0, false}, kNone, {},
            {off, off, off, off, off}},
        // Stopped, or skipped: the entry after the one that played, or the top.
        Row{"NextAfterStopPlaysTheEntryAfter", kStopped, "Next", true, {1, 0, 0, 0, true}, "b", {"b.wav", "c.wav"},
            {off, on, on, on, off}},
        Row{"NextAfterSkipPlaysTheTop", kSkipped, "Next", true, {1, 0, 0, 0, true}, "b", {"b.wav", "c.wav"},
            {off, on, on, on, off}},

        // Paused: Skip is disabled, so Next does nothing.
        Row{"PlayPauseResumes", kPaused, "PlayPause", true, {1, 0, 0, 0, true}, "a", kABC,
            {off, on, on, on, off}},
        Row{"PlayResumes", kPaused, "Play", true, {1, 0, 0, 0, true}, "a", kABC, {off, on, on, on, off}},
        Row{"PauseWhilePaused", kPaused, "Pause", false},
        Row{"NextWhilePaused", kPaused, "Next", false},
        Row{"StopWhilePaused", kPaused, "Stop", true, {0, 0, 1, 0, false}, kNone, kABC, {on, off, on, off, on}}),
    orv::testing::CaseName());

TEST_F(MediaControls, NextAfterTheEndOfAnItemPlaysTheEntryAfter) {
    PlayingA();
    // Items in this tree last 10 s, so this reaches the end of a and b starts by itself, with b
    // and c left in the queue. The clock has now been moved, hence Posted below and not Request.
    h.advance(10000);
    ASSERT_EQ(NowPlaying(), "b");
    Posted(MCC_NEXT);
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
    EXPECT_EQ(NowPlaying(), "c");
    EXPECT_EQ(QueueEntries(), Queue({"c.wav"}));
    EXPECT_EQ(Buttons(), (Transport{off, on, on, on, off}));
}

// What the desktop reads after each event.
struct Shown {
    const char* name;
    std::function<void(MediaControls&)> event;
    const char* status;
    const char* title;  // nullptr: no item
    // Together with the title this separates the shown name, "a", from the file behind it,
    // "a.wav", whose URI the metadata must carry.
    const char* file;
    bool can_play, can_pause, can_go_next, can_seek;
};

void PrintTo(const Shown& s, std::ostream* os) { *os << s.name; }

class Properties : public MediaControls, public ::testing::WithParamInterface<Shown> {};

TEST_P(Properties, FollowThePlayer) {
    const Shown& s = GetParam();
    s.event(*this);
    EXPECT_EQ(Property("PlaybackStatus"), std::string("'") + s.status + "'");
    std::string metadata = Property("Metadata");
    if (s.title) {
        // Values in the metadata dictionary are variants, which print inside angle brackets and
        // keep their type, as in <int64 10000000>. That length is the item's 10 s in microseconds.
        EXPECT_NE(metadata.find(std::string("'xesam:title': <'") + s.title + "'>"), std::string::npos) << metadata;
        EXPECT_NE(metadata.find("'xesam:url': <'" + Uri(s.file) + "'>"), std::string::npos) << metadata;
        EXPECT_NE(metadata.find("'mpris:length': <int64 10000000>"), std::string::npos) << metadata;
        // Only the path's prefix is checked, since the number after it is the player's own choice.
        EXPECT_NE(metadata.find("'mpris:trackid': <objectpath '/org/orvelline/track/"), std::string::npos);
    } else {
        // Without an item the metadata holds the NoTrack id and nothing else, so no title or
        // length of the last item may linger.
        EXPECT_EQ(metadata, "{'mpris:trackid': <objectpath '/org/mpris/MediaPlayer2/TrackList/NoTrack'>}");
        EXPECT_EQ(Property("Position"), "0");
    }
    EXPECT_EQ(Property("CanPlay"), s.can_play ? "true" : "false");
    EXPECT_EQ(Property("CanPause"), s.can_pause ? "true" : "false");
    EXPECT_EQ(Property("CanGoNext"), s.can_go_next ? "true" : "false");
    EXPECT_EQ(Property("CanSeek"), s.can_seek ? "true" : "false");
    EXPECT_EQ(Property("CanControl"), "true");
    EXPECT_EQ(Property("Volume"), "0.53333333333333333");  // level 8 of 15
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Properties,
    ::testing::Values(
        Shown{"BeforePlay", kQueued, "Stopped", nullptr, nullptr, true, false, true, false},
        Shown{"NothingQueued", kEmpty, "Stopped", nullptr, nullptr, false, false, false, false},
        Shown{"Playing", kPlaying, "Playing", "a", "a.wav", true, true, true, true},
        Shown{"Paused", kPaused, "Paused", "a", "a.wav", true, true, false, true},
        Shown{"Skipped",
              [](MediaControls& m) {
                  m.PlayingA();
                  m.Command(IDC_SKIP);
              },
              "Stopped", nullptr, nullptr, true, false, true, false},
        Shown{"Stopped",
              [](MediaControls& m) {
                  m.PlayingA();
                  m.Command(IDC_STOP);
              },
              "Stopped", nullptr, nullptr, true, false, true, false},
        Shown{"NextItemAfterTheEnd",
              [](MediaControls& m) {
                  m.PlayingA();
                  m.h.advance(11000);
              },
              "Playing", "b", "b.wav", true, true, true, true},
        // While the box of a failure is up, nothing plays.
        Shown{"AfterAFailedAdvance",
              [](MediaControls& m) {
                  m.PlayingA();
                  ScriptedMedia::fail(m.tree.native("Music/b.wav"), MediaStep::Open, MCIERR_FILE_NOT_FOUND);
                  m.h.advance(11000);
                  ASSERT_FALSE(m.BoxNow().empty());
              },
              // the buttons as the item before left them, until the box is closed
              "Stopped", nullptr, nullptr, true, true, true, false},
        Shown{"AfterTheOutputFailedMidItem",
              [](MediaControls& m) {
                  m.PlayingA();
                  ScriptedMedia::lose_outputs(MCIERR_HARDWARE);
                  m.h.advance(1000);
                  ASSERT_FALSE(m.BoxNow().empty());
              },
              "Stopped", nullptr, nullptr, false, false, true, false},
        Shown{"EndOfTheLastItem",
              [](MediaControls& m) {
                  m.StartWith({"a.wav"});
                  m.Command(IDC_PLAY);
                  m.h.advance(11000);
              },
              "Stopped", nullptr, nullptr, false, false, false, false}),
    orv::testing::CaseName());

TEST_F(MediaControls, PositionFollowsThePlayedItem) {
    PlayingA();
    EXPECT_EQ(Property("Position"), "0");
    h.advance(3000);
    // Microseconds: 3000 ms on the clock are 3000000 here. The same value after three more seconds
    // in pause shows that paused time does not count.
    EXPECT_EQ(Property("Position"), "3000000");
    Command(IDC_PAUSE);
    h.advance(3000);
    EXPECT_EQ(Property("Position"), "3000000");
}

TEST_F(MediaControls, PositionIsReadFromTheDeviceWhenAsked) {
    // Between the window's ticks, and in the first second of an item.
    PlayingA();
    h.advance(400);
    EXPECT_EQ(Property("Position"), "400000");
    h.advance(1350);
    EXPECT_EQ(Property("Position"), "1750000");
    // A window busy for longer than the bus waits for it: the position it
    // published last (at the tick of 1 s), answered while it is still busy.
    std::atomic<bool> free{false};
    std::thread busy([&] {
        h.call([] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            return 0;
        });
        free = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Property("Position"), "1000000");
    EXPECT_FALSE(free);
    busy.join();
    Command(IDC_PAUSE);
    h.advance(600);
    EXPECT_EQ(Property("Position"), "1750000");
}

// Joins the names of successive signals into one list in order of arrival. Tests thus fix which
// properties change and in what order, but not whether they came in one signal or several. An
// interface other than the player's is reported here.
std::vector<std::string> Names(const std::vector<orv::testing::PropertyChange>& changes) {
    std::vector<std::string> names;
    for (const auto& c : changes) {
        EXPECT_EQ(c.interface, kPlayer);
        names.insert(names.end(), c.names.begin(), c.names.end());
    }
    return names;
}

TEST_F(MediaControls, ChangesAreSignalledAsTheyHappenAndNeverWhileIdle) {
    StartWith({"a.wav", "b.wav"});
    client.sync();
    // What the start announced is taken and thrown away, so later lists hold the test's own events
    // alone. The same pair, sync and then take_changes, follows the steps below, as signals arrive
    // separately from the commands that cause them.
    client.take_changes();

    // Idle: time passes and nothing is said.
    h.advance(5000);
    client.sync();
    EXPECT_TRUE(client.take_changes().empty());

    Command(IDC_PLAY);
    client.sync();
    // CanPlay and CanGoNext are absent because they were already true with two entries queued; a
    // property that keeps its value is not announced.
    EXPECT_EQ(Names(client.take_changes()),
              (std::vector<std::string>{"PlaybackStatus", "Metadata", "CanPause", "CanSeek"}));

    // Ticks move the position only, which is never signalled.
    h.advance(3000);
    client.sync();
    EXPECT_TRUE(client.take_changes().empty());

    Command(IDC_PAUSE);
    client.sync();
    EXPECT_EQ(Names(client.take_changes()), (std::vector<std::string>{"PlaybackStatus", "CanGoNext"}));
    // The same button resumes, so CanGoNext comes back on and the same two names are announced
    // again.
    Command(IDC_PAUSE);
    client.sync();
    EXPECT_EQ(Names(client.take_changes()), (std::vector<std::string>{"PlaybackStatus", "CanGoNext"}));

    // The end of a: b plays, a new item.
    h.advance(8000);
    client.sync();
    // a had played 3 s, so 8 more take b to its first second. The status was Playing before and
    // after and is not announced again, so the item's metadata is the single change.
    EXPECT_EQ(Names(client.take_changes()), (std::vector<std::string>{"Metadata"}));

    Command(IDC_VOLUP);
    client.sync();
    EXPECT_EQ(Names(client.take_changes()), (std::vector<std::string>{"Volume"}));

    Command(IDC_STOP);
    client.sync();
    EXPECT_EQ(Names(client.take_changes()),
              (std::vector<std::string>{"PlaybackStatus", "Metadata", "CanPause", "CanSeek"}));
}

// Everything announced while the player goes through its states.
std::vector<std::string> AnnouncedDuringARun(MediaControls& m) {
    std::vector<std::string> names;
    // Called after each event, so a signal is collected while the player is still in the state
    // that caused it. The first call also brings what the start announced.
    auto take = [&] {
        m.client.sync();
        for (const std::string& n : Names(m.client.take_changes())) names.push_back(n);
    };
    m.StartWith({"a.wav", "b.wav", "c.wav"});
    // The second advance ends a: 2.5 s played before the pause and 8 after it exceed its 10, so b
    // is under way when Next is posted. Next goes to c, the last entry, and Skip then empties the
    // queue.
    const std::function<void()> events[] = {
        [&] { m.Command(IDC_PLAY); },  [&] { m.h.advance(2500); }, [&] { m.Command(IDC_PAUSE); },
        [&] { m.h.advance(2000); },    [&] { m.Command(IDC_PAUSE); }, [&] { m.h.advance(8000); },
        [&] { m.Posted(MCC_NEXT); },   [&] { m.Command(IDC_VOLUP); }, [&] { m.Command(IDC_SKIP); },
        [&] { m.Command(IDC_STOP); }};
    for (const auto& event : events) {
        event();
        take();
    }
    return names;
}

TEST_F(MediaControls, PositionIsNeverAnnounced) {
    std::vector<std::string> names = AnnouncedDuringARun(*this);
    // Without this the count of zero would also hold for a run that announced nothing.
    EXPECT_FALSE(names.empty());
    EXPECT_EQ(std::count(names.begin(), names.end(), "Position"), 0);
}

TEST_F(MediaControls, SeekedWhenAnotherItemStartsAndNeverWhilePlayingOn) {
    StartWith({"a.wav", "b.wav", "c.wav"});
    Command(IDC_PLAY);
    client.sync();
    // The first item starts at 0, where the position already stood, so there is no jump to
    // announce.
    EXPECT_TRUE(client.take_seeks().empty()) << "the first item";

    // Playing on, paused, resumed: the position goes where the clock takes it.
    h.advance(3000);
    Command(IDC_PAUSE);
    h.advance(2000);
    Command(IDC_PAUSE);
    h.advance(3000);
    client.sync();
    EXPECT_TRUE(client.take_seeks().empty());

    // a ends (10 s long, 2 s of it paused): b starts at 0.
    h.advance(4000);
    ASSERT_EQ(NowPlaying(), "b");
    client.sync();
    // Compared with the position the player reports, since b begins somewhere within the clock's
    // move. The clock stands still between the two readings.
    EXPECT_EQ(client.take_seeks(), (std::vector<gint64>{std::stoll(Property("Position"))}));

    h.advance(3000);
    client.sync();
    EXPECT_TRUE(client.take_seeks().empty());

    Posted(MCC_NEXT);
    ASSERT_EQ(NowPlaying(), "c");
    client.sync();
    // Next is carried out with the clock standing, so c starts at exactly 0.
    EXPECT_EQ(client.take_seeks(), (std::vector<gint64>{0}));
}

// The desktop sees one item give way to the next: no stop between them,
// and the new item's position announced from its start.
TEST_F(MediaControls, NextGoesFromItemToItemWithoutAStopBetween) {
    StartWith({"a.wav", "b.wav", "c.wav", "d.wav"});
    Command(IDC_PLAY);
    client.sync();
    client.take_changes();
    client.take_seeks();
    for (const char* next : {"b", "c", "d"}) {
        // Sent over the bus and not by Posted, which is possible because this test does not move
        // the clock.
        Request("Next");
        ASSERT_EQ(NowPlaying(), next);
        client.sync();
        // PlaybackStatus would be in the list if the player had announced a stop between the two
        // items.
        EXPECT_EQ(Names(client.take_changes()), (std::vector<std::string>{"Metadata"})) << next;
        EXPECT_EQ(client.take_seeks(), (std::vector<gint64>{0})) << next;
    }
}

// ---- seeking ----

DWORD DevicePosition(const orv::testing::Harness& h) {
    // Asks the MCI device itself, so the answer shows where the sound is and not what the player
    // last drew or announced. The tests compare it with milliseconds.
    return h.call([] {
        MCI_STATUS_PARMS status = {};
        status.dwItem = MCI_STATUS_POSITION;
        mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
        return (DWORD)status.dwReturn;
    });
}

// The track id the desktop reads for the item shown.
std::string TrackId(BusClient& client) {
    GVariant* metadata = client.get(kPlayer, "Metadata");
    if (!metadata) return "";
    const char* id = "";
    // "&o" lends a pointer into `metadata` without copying, so the text has to be copied to `s`
    // before the reference is given up. A missing key leaves the empty string in place.
    g_variant_lookup(metadata, "mpris:trackid", "&o", &id);
    std::string s = id;
    g_variant_unref(metadata);
    return s;
}

// playerctl, as a user runs it, on the test's bus; true when it succeeded.
bool Playerctl(std::vector<std::string> args) {
    // The vector is the function's own copy. The insertion must come before the pointers are
    // collected below, as it moves the strings.
    args.insert(args.begin(), {"playerctl", "-p", "orvelline"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    gint status = -1;
    auto flags = GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
    // A playerctl that cannot be started counts as failure, so the test fails where the tool is
    // not installed instead of passing without asking anything.
    if (!g_spawn_sync(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, nullptr, nullptr, &status, nullptr))
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The states that seeks are asked in are reached without moving the
// virtual clock, which the bus's thread reads when it posts (see Posted).
TEST_F(MediaControls, PlayerctlPositionMovesThePositionAndSeekedArrives) {
    PlayingA();
    client.sync();
    client.take_seeks();
    // The second and third steps are relative: 5 s, less 3 gives 2, and 1.5 more gives 3.5. The
    // first is absolute, so the paused round starts afresh although the playing round ended at 3.5
    // s.
    const struct {
        std::vector<std::string> args;
        DWORD to;
    } steps[] = {{{"position", "5"}, 5000}, {{"position", "3-"}, 2000}, {{"position", "1.5+"}, 3500}};
    for (bool paused : {false, true}) {
        if (paused) Command(IDC_PAUSE);
        for (const auto& step : steps) {
            const std::string asked = step.args[1] + (paused ? " paused" : " playing");
            AwaitCommand([&] { EXPECT_TRUE(Playerctl(step.args)) << asked; });
            EXPECT_EQ(DevicePosition(h), step.to) << asked;
            EXPECT_EQ(Property("Position"), std::to_string(step.to * 1000)) << asked;
            client.sync();
            // One Seeked signal with the new position in microseconds: a list of exactly one value
            // also catches a signal sent twice.
            EXPECT_EQ(client.take_seeks(), (std::vector<gint64>{gint64(step.to) * 1000})) << asked;
            EXPECT_EQ(Property("PlaybackStatus"), paused ? "'Paused'" : "'Playing'") << asked;
        }
    }
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(QueueEntries(), Queue(kABC));
}

// Seek and SetPosition in a state: where the position goes, or nothing at all.
struct SeekAsked {
    const char* name;
    std::function<void(MediaControls&)> state;
    const char* method;
    // Built when the request is made, not with the table, because SetPosition needs the track id
    // of the item then shown.
    std::function<GVariant*(MediaControls&)> args;
    int to;  // milliseconds; -1: the request does nothing
};

void PrintTo(const SeekAsked& s, std::ostream* os) { *os << s.name; }

class SeekRequests : public MediaControls, public ::testing::WithParamInterface<SeekAsked> {};

TEST_P(SeekRequests, MoveThePositionOfTheItemShown) {
    const SeekAsked& s = GetParam();
    s.state(*this);
    client.sync();
    client.take_seeks();
    player_test::Snapshot before = h.call(player_test::snapshot);
    const auto send = [&] { EXPECT_EQ(client.call(kPlayer, s.method, s.args(*this)), ""); };
    if (s.to < 0)
        AwaitNoCommand(send);
    else
        AwaitCommand(send);
    client.sync();
    if (s.to < 0) {
        EXPECT_TRUE(h.call(player_test::snapshot) == before);
        EXPECT_TRUE(client.take_seeks().empty());
        return;
    }
    EXPECT_EQ(DevicePosition(h), DWORD(s.to));
    EXPECT_EQ(client.take_seeks(), (std::vector<gint64>{gint64(s.to) * 1000}));
    EXPECT_EQ(PlayerFlags(), before.state.fPaused ? (Flags{1, 1, 0, 0, false}) : (Flags{1, 0, 0, 0, true}));
    EXPECT_EQ(NowPlaying(), "a");
}

// At 5 s, by the player's own seek.
const auto kPlayingAt5 = [](MediaControls& m) {
    m.PlayingA();
    // The last argument holds Ctrl down; Ctrl+Right goes 5 s forward from 0 without any move of
    // the clock.
    m.h.key(VK_RIGHT, false, true);
};
const auto kPausedAt5 = [](MediaControls& m) {
    kPlayingAt5(m);
    m.Command(IDC_PAUSE);
};
auto By(gint64 us) {
    return [us](MediaControls&) { return g_variant_new("(x)", us); };
}
// Reads the id of the item shown at that moment. With nothing loaded that is the NoTrack path, so
// the request for an idle player carries an id that matches and must still do nothing.
auto At(gint64 us) {
    return [us](MediaControls& m) { return g_variant_new("(ox)", TrackId(m.client).c_str(), us); };
}
// A well-formed track path that is not the shown item's. It stands for a request that arrives
// after the item has changed, which must not move the new one.
auto OtherTrackAt(gint64 us) {
    return [us](MediaControls&) { return g_variant_new("(ox)", "/org/orvelline/track/4711", us); };
}

// Seek is clamped at the start: 5 s less 9 gives 0. SetPosition is not clamped: -1 is ignored, and
// so is 10000001, one microsecond past the 10 s length. At(1000) is 1000 microseconds and so 1 ms,
// the finest step the device takes here.
INSTANTIATE_TEST_SUITE_P(
    Rows, SeekRequests,
    ::testing::Values(SeekAsked{"SeekForward", kPlayingAt5, "Seek", By(4000000), 9000},
                      SeekAsked{"SeekBack", kPlayingAt5, "Seek", By(-2500000), 2500},
                      SeekAsked{"SeekBackPastTheStart", kPlayingAt5, "Seek", By(-9000000), 0},
                      SeekAsked{"SeekWhilePaused", kPausedAt5, "Seek", By(1000000), 6000},
                      SeekAsked{"SetPosition", kPlayingAt5, "SetPosition", At(8000000), 8000},
                      SeekAsked{"SetPositionWhilePaused", kPausedAt5, "SetPosition", At(1000), 1},
                      SeekAsked{"SetPositionOfAnotherTrack", kPlayingAt5, "SetPosition", OtherTrackAt(8000000), -1},
                      SeekAsked{"SetPositionPastTheLength", kPlayingAt5, "SetPosition", At(10000001), -1},
                      SeekAsked{"SetPositionBeforeTheStart", kPausedAt5, "SetPosition", At(-1), -1},
                      SeekAsked{"SeekWhileStopped", kStopped, "Seek", By(1000000), -1},
                      SeekAsked{"SeekWithNothingQueued", kEmpty, "Seek", By(1000000), -1},
                      SeekAsked{"SetPositionOfNoTrackWhileIdle", kQueued, "SetPosition", At(0), -1}),
    orv::testing::CaseName());

TEST_F(MediaControls, SeekPastTheEndEndsTheItemAsItsEndDoes) {
    PlayingA();
    // 60 s is far beyond the 10 s item. Unlike SetPosition, which ignores such a value, Seek
    // leaves a at its end, and within the next second b plays and a has left the queue.
    AwaitCommand([&] { EXPECT_EQ(client.call(kPlayer, "Seek", g_variant_new("(x)", gint64(60000000))), ""); });
    h.advance(1000);
    EXPECT_EQ(NowPlaying(), "b");
    EXPECT_EQ(QueueEntries(), Queue({"b.wav", "c.wav"}));
    EXPECT_EQ(Property("PlaybackStatus"), "'Playing'");
}

// The player's own seeks are announced too, however small.
TEST_F(MediaControls, SeekedAfterEverySeekThePlayerMakes) {
    PlayingA();
    h.advance(2000);
    client.sync();
    client.take_seeks();
    HWND main = h.main_window();
    const int bar = 95, y = 265;  // the bar's left end; a row of its track
    // The steps build on one another from 2 s: forward 5 to 7, back 5 to 2, then to 0. On the bar
    // 100 pixels stand for 5 s, so a pixel is 50 ms: 101 gives 5.05 s and 104 gives 5.2 s.
    // Reordering the steps would change the values expected of the keys.
    const struct {
        const char* name;
        std::function<void()> seek;
        gint64 at;
    } seeks[] = {
        {"Ctrl+Right", [&] { h.key(VK_RIGHT, false, true); }, 7000000},
        {"Ctrl+Left", [&] { h.key(VK_LEFT, false, true); }, 2000000},
        {"Ctrl+Home", [&] { h.key(VK_HOME, false, true); }, 0},
        {"press", [&] { h.mouse_down(main, bar + 100, y); }, 5000000},
        {"a pixel on", [&] { h.mouse_move(main, bar + 101, y); }, 5050000},
        {"release", [&] { h.mouse_up(main, bar + 104, y); }, 5200000},
    };
    for (const auto& s : seeks) {
        s.seek();
        client.sync();
        EXPECT_EQ(client.take_seeks(), (std::vector<gint64>{s.at})) << s.name;
        EXPECT_EQ(Property("Position"), std::to_string(s.at)) << s.name;
    }
}

TEST_F(MediaControls, TitleOfANameNotInUtf8IsWellFormed) {
    // Neither byte is valid UTF-8, which D-Bus requires of its strings. In the title each becomes
    // the replacement character, bytes EF BF BD. The URL keeps the real bytes as %E9 and %FF, so
    // it still leads to the file.
    StartWith({"caf\xE9 \xFF.wav"});
    Command(IDC_PLAY);
    std::string metadata = Property("Metadata");
    EXPECT_NE(metadata.find("'xesam:title': <'caf\xEF\xBF\xBD \xEF\xBF\xBD'>"), std::string::npos) << metadata;
    std::string url = Uri("caf\xE9 \xFF.wav");
    EXPECT_NE(url.find("caf%E9%20%FF.wav"), std::string::npos) << url;
    EXPECT_NE(metadata.find("'xesam:url': <'" + url + "'>"), std::string::npos) << metadata;
}

TEST_F(MediaControls, VolumeSetStepsToTheNearestLevel) {
    StartWith({});
    // A level is 0x1000 in both halves of the volume, and the value asked is multiplied by 15: 0.2
    // gives level 3, 0.5 gives 7.5 and so 8, 0.3 gives 4.5 and so 5. Zero gives level 1, the
    // lowest here, and not silence. No value repeats the level before it, so each set is a real
    // change.
    struct Case {
        double asked;
        DWORD volume;
    } cases[] = {{1.0, 0xF000F000}, {0.0, 0x10001000}, {0.5, 0x80008000}, {0.3, 0x50005000}, {0.2, 0x30003000}};
    for (const Case& c : cases) {
        AwaitCommand([&] { EXPECT_EQ(client.set(kPlayer, "Volume", g_variant_new_double(c.asked)), ""); });
        EXPECT_EQ(h.call([] { return player.dwVolume; }), c.volume) << c.asked;
        EXPECT_TRUE(h.open_boxes().empty()) << c.asked << " " << OpenBox();
    }
    EXPECT_EQ(Property("Volume"), "0.20000000000000001");
}

TEST_F(MediaControls, QuitEndsTheProgramAsTheCloseBox) {
    PlayingA();
    // AwaitCommand stops waiting as soon as the program has finished. The checks after it cover an
    // orderly end: exit code 0, no main window left, and the name given back to the bus.
    AwaitCommand([&] { EXPECT_EQ(client.call(kRoot, "Quit"), ""); });
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(h.exit_code(), 0);
    EXPECT_EQ(h.main_window(), nullptr);
    EXPECT_TRUE(client.wait_name_gone(kName));
}

TEST_F(MediaControls, RaiseShowsTheWindow) {
    StartWith({});
    HWND main = h.main_window();
    // Hidden first, so that being visible afterwards can be put down to Raise.
    h.call([main] { ShowWindow(main, SW_HIDE); });
    AwaitCommand([&] { EXPECT_EQ(client.call(kRoot, "Raise"), ""); });
    EXPECT_TRUE(h.call([main] { return IsWindowVisible(main); }));
}

TEST_F(MediaControls, OpenUriAppendsToTheQueueAndStartsItWhenIdle) {
    StartWith({"a.wav"});
    EXPECT_EQ(client.call(kPlayer, "OpenUri", g_variant_new("(s)", Uri("a.wav").c_str())), "");
    ASSERT_TRUE(orv::testing::wait_for([&] { return QueueEntries().size() == 2; }))
        << QueueEntries().size() << " entries";
    // The queue stays; the file joins it as given, and the idle queue starts.
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\music\\a.wav", tree.windows("Music/a.wav")}));
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(Property("PlaybackStatus"), "'Playing'");
    // Not a local file: refused at the door, and named.
    EXPECT_EQ(client.call(kPlayer, "OpenUri", g_variant_new("(s)", "http://example.org/a.wav")),
              "org.freedesktop.DBus.Error.InvalidArgs");
    ASSERT_TRUE(orv::testing::wait_for([&] { return !BoxNow().empty(); })) << "no box names the refused file";
    EXPECT_EQ(OpenBox(), "Orvelline: These files were not opened: the kind chosen is Wave (.wav).\n"
                         "http://example.org/a.wav: not a local file");
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(QueueEntries().size(), 2u);
}

// A second copy of the built program, started with `args`, in a display
// and with a sound output of its own; returns its process id.
GPid StartSecondCopy(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(ORV_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // A copy of the test's environment, so the variables set below do not touch the test's own
    // process. g_environ_setenv may move the array, which is why its result is assigned back.
    char** env = g_get_environ();
    env = g_environ_setenv(env, "SDL_VIDEODRIVER", "offscreen", TRUE);
    env = g_environ_setenv(env, "ORVELLINE_AUDIO_SINK", "fakesink sync=true", TRUE);  // files last their length
    env = g_environ_setenv(env, "LSAN_OPTIONS", ORV_LSAN_OPTIONS, TRUE);
    GPid pid = 0;
    // DO_NOT_REAP_CHILD leaves the ended process for waitpid to collect; without it ExitCode could
    // not learn how the copy ended.
    g_spawn_async(nullptr, argv.data(), env, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr);
    g_strfreev(env);
    return pid;
}

// Waits without a bound for the process to end. One killed by a signal gives -1, so a crash cannot
// pass for exit code 0. Call it once per process, as the wait also clears the process away.
int ExitCode(GPid pid) {
    int status = -1;
    waitpid(pid, &status, 0);
    g_spawn_close_pid(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(MediaControls, SecondCopyHandsItsFilesOver) {
    StartWith({"a.wav", "b.wav"});
    EXPECT_EQ(ExitCode(StartSecondCopy({tree.native("Music/b.wav"), tree.native("Music/a.wav")})), 0);
    ASSERT_TRUE(orv::testing::wait_for([&] { return QueueEntries().size() == 4; }))
        << QueueEntries().size() << " entries";
    // Both join the queue, in the order given, and the idle queue starts.
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\music\\a.wav", "c:\\music\\b.wav", tree.windows("Music/b.wav"),
                                       tree.windows("Music/a.wav")}));
    EXPECT_EQ(NowPlaying(), "a");

    // Opting out: the copy opens its own window under a name of its own,
    // and nothing arrives here.
    GPid copy = StartSecondCopy({"--new-window", tree.native("Music/a.wav")});
    BusClient other;
    other.destination = std::string(kName) + ".instance" + std::to_string(copy);
    EXPECT_TRUE(other.wait_for_name(other.destination));
    EXPECT_EQ(other.call(kRoot, "Quit"), "");
    EXPECT_EQ(ExitCode(copy), 0);
    h.run_until_idle();
    EXPECT_EQ(QueueEntries().size(), 4u);
}

std::string Numbered(const char* stem, int i);

TEST_F(MediaControls, FifteenThousandFilesHandedOverAreAllQueuedInOrder) {
    // More than the player keeps waiting: the copy sends as the player takes.
    StartWith({"a.wav"});
    Entries args, expected = Queue({"a.wav"});
    for (int i = 0; i < 15000; ++i) {
        std::string name = "Many" + std::to_string(i / 1000) + "/" + Numbered("m", i % 1000);
        tree.file(name, "RIFF\x24\0\0\0WAVEfmt ");
        args.push_back(tree.native(name));
        expected.push_back(tree.windows(name));
    }
    EXPECT_EQ(ExitCode(StartSecondCopy(args)), 0);
    orv::testing::wait_for([&] { return QueueEntries().size() == expected.size(); });
    EXPECT_EQ(QueueEntries(), expected);
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
}

TEST_F(MediaControls, SecondCopyHandsFileUrisOverAsTheirFiles) {
    StartWith({"a.wav", "b.wav"});
    const std::string escaped_b = "file://" + tree.native("Music") + "/%62.wav";
    EXPECT_EQ(ExitCode(StartSecondCopy({escaped_b, "file://localhost" + tree.native("Music/a.wav")})), 0);
    ASSERT_TRUE(orv::testing::wait_for([&] { return QueueEntries().size() == 4; }))
        << QueueEntries().size() << " entries";
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\music\\a.wav", "c:\\music\\b.wav", tree.windows("Music/b.wav"),
                                       tree.windows("Music/a.wav")}));
}

// ---- hand-offs add to the queue and never take away ----

// OpenUri of each name, one request each, as a second copy sends them.
void OpenEach(MediaControls& m, const Entries& names) {
    for (const std::string& n : names)
        EXPECT_EQ(m.client.call(kPlayer, "OpenUri", g_variant_new("(s)", m.Uri(n).c_str())), "") << n;
}

// Three digits with leading zeros keep names of equal length, w000.wav to w199.wav, so none is the
// ending of another when the opened paths are compared.
std::string Numbered(const char* stem, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%03d.wav", stem, i);
    return name;
}

TEST_F(MediaControls, TwoHundredFilesHandedToAPlayingPlayerJoinAfterItsQueue) {
    PlayingA();
    Entries names, expected = Queue(kABC);
    for (int i = 0; i < 200; ++i) {
        names.push_back(Numbered("w", i));
        tree.file("Music/" + names.back(), "RIFF\x24\0\0\0WAVEfmt ");
        expected.push_back(tree.windows("Music/" + names.back()));
    }
    OpenEach(*this, names);
    ASSERT_TRUE(orv::testing::wait_for([&] { return QueueEntries().size() == expected.size(); }))
        << QueueEntries().size() << " entries of " << expected.size();
    EXPECT_EQ(QueueEntries(), expected);
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
    // a plays on, undisturbed; then every entry plays once, in order.
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
    EXPECT_EQ(orv::testing::ScriptedMedia::opened().size(), 1u);
    h.advance(10000 * 203 + 2000);
    std::vector<std::string> opened = orv::testing::ScriptedMedia::opened();
    ASSERT_EQ(opened.size(), 203u);
    for (size_t i = 0; i < 203; ++i) {
        std::string want = i < 3 ? kABC[i] : names[i - 3];
        EXPECT_EQ(opened[i].substr(opened[i].size() - want.size()), want) << i;
    }
    EXPECT_TRUE(QueueEntries().empty());
}

TEST_F(MediaControls, AFileOfAnotherKindIsNamedAndTheQueueUntouched) {
    PlayingA();
    tree.file("Music/tune.mid", std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14));
    OpenEach(*this, {"tune.mid"});
    ASSERT_TRUE(orv::testing::wait_for([&] { return !BoxNow().empty(); })) << "no box names tune.mid";
    EXPECT_EQ(OpenBox(), "Orvelline: These files were not opened: the kind chosen is Wave (.wav).\n" +
                             tree.windows("Music/tune.mid") + ": of another kind than the queue's");
    EXPECT_EQ(QueueEntries(), Queue(kABC));
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
    EXPECT_EQ(h.call([] { return player.nFileType; }), FT_WAVE);
}

TEST_F(MediaControls, FilesOfNoKnownKindAreNamedNotQueued) {
    StartWith({"a.wav"});
    tree.file("Music/notes.txt", "plain words");
    // The system's files, as the tree's root stands for the disk's.
    std::filesystem::copy_file("/etc/passwd", tree.native("Music/passwd"));
    std::filesystem::create_symlink("/dev/zero", tree.native("Music/zero"));
    OpenEach(*this, {"notes.txt", "passwd", "zero"});
    ASSERT_TRUE(orv::testing::wait_for([&] { return BoxNow().find("zero") != std::string::npos; })) << BoxNow();
    EXPECT_EQ(OpenBox(), "Orvelline: These files were not opened: the kind chosen is Wave (.wav).\n" +
                             tree.windows("Music/notes.txt") + ": not a wave, MIDI or video file\n" +
                             tree.windows("Music/passwd") + ": not a wave, MIDI or video file\n" +
                             tree.windows("Music/zero") + ": not a wave, MIDI or video file");
    EXPECT_EQ(QueueEntries(), Queue({"a.wav"}));
    EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 0, 0, false}));
}

TEST_F(MediaControls, ABoxThatCannotNameEveryFileCountsTheRestAndStandardErrorNamesThemAll) {
    StartWith({"a.wav"});
    Entries names;
    for (int i = 0; i < 30; ++i) names.push_back(Numbered("gone", i));
    ::testing::internal::CaptureStderr();
    OpenEach(*this, names);
    ASSERT_TRUE(orv::testing::wait_for([&] { return BoxNow().find("more files") != std::string::npos; }));
    std::string box = OpenBox(), said = ::testing::internal::GetCapturedStderr();
    // The first twenty by name, and the count of the others.
    std::string want = "Orvelline: These files were not opened: the kind chosen is Wave (.wav).";
    for (int i = 0; i < 20; ++i) want.append("\n").append(tree.windows("Music/" + names[i])).append(": not found");
    EXPECT_EQ(box, want + "\n...and 10 more files not opened, named on standard error");
    std::string listed = "orvelline: These files were not opened:\n";
    for (const std::string& n : names) listed.append("orvelline: ").append(tree.windows("Music/" + n)).append(": not found\n");
    EXPECT_NE(said.find(listed), std::string::npos) << said;
}

TEST_F(MediaControls, HandOffsWhileABoxIsOpenJoinAtOnceAndAreNamedInOneBoxAfterIt) {
    StartWith({"a.wav", "b.wav"});
    OpenEach(*this, {"gone1.wav"});
    ASSERT_TRUE(orv::testing::wait_for([&] { return !BoxNow().empty(); })) << "no box names gone1.wav";
    ASSERT_EQ(h.open_boxes().size(), 1u);
    EXPECT_EQ(QueueEntries(), Queue({"a.wav", "b.wav"}));
    EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 0, 0, false}));
    // More arrive while it is open: the files join, nothing else opens.
    OpenEach(*this, {"gone2.wav", "b.wav", "gone3.wav", "a.wav"});
    ASSERT_TRUE(orv::testing::wait_for([&] { return QueueEntries().size() == 4; }))
        << QueueEntries().size() << " entries";
    h.run_until_idle();
    EXPECT_EQ(h.open_boxes().size(), 1u);
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\music\\a.wav", "c:\\music\\b.wav", tree.windows("Music/b.wav"),
                                       tree.windows("Music/a.wav")}));
    // Closed, it gives way to one box naming what came meanwhile; the queue starts then.
    h.dismiss_box();
    ASSERT_EQ(h.open_boxes().size(), 1u);
    EXPECT_EQ(OpenBox(), "Orvelline: These files were not opened: the kind chosen is Wave (.wav).\n" +
                             tree.windows("Music/gone2.wav") + ": not found\n" + tree.windows("Music/gone3.wav") +
                             ": not found");
    h.dismiss_box();
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
    EXPECT_EQ(NowPlaying(), "a");
    EXPECT_EQ(h.shown_boxes().size(), 2u);
}

TEST_F(MediaControls, ClicksRequestedWhileABoxIsOpenDoNothing) {
    StartWith({"a.wav"});
    OpenEach(*this, {"gone.wav"});
    ASSERT_TRUE(orv::testing::wait_for([&] { return !BoxNow().empty(); })) << "no box names gone.wav";
    player_test::Snapshot before = h.call(player_test::snapshot);
    Request("PlayPause");
    Request("Next");
    EXPECT_TRUE(h.call(player_test::snapshot) == before);
    EXPECT_EQ(h.open_boxes().size(), 1u);
}

// A wave file that plays `seconds` of silence at 8000 samples a second.
std::string SilentWave(int seconds) {
    const uint32_t samples = 8000u * uint32_t(seconds);
    std::string w = "RIFF";
    // Lowest byte first, as the format wants. For 60 s the data size is 480000, hex 75300, written
    // as 00 53 07 00.
    auto le32 = [&w](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xFF); };
    auto le16 = [&w](uint16_t v) { w += char(v & 0xFF); w += char(v >> 8); };
    // The size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36, then the samples. With one channel of 8 bits a sample
    // is one byte, so the number of samples is also the data size.
    le32(36 + samples);
    w += "WAVEfmt ";
    le32(16);
    le16(1), le16(1), le32(8000), le32(8000), le16(1), le16(8);
    w += "data";
    le32(samples);
    // 8-bit samples are unsigned, so silence is the middle value 0x80 and not zero.
    w += std::string(samples, char(0x80));
    return w;
}

// Which of some files a process has read since the watch began: a player
// reads the first bytes of a file handed to it, to tell its kind, as the
// file joins its queue; the copy that hands it over does not touch it.
class Reads {
public:
    explicit Reads(const std::vector<std::string>& natives) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const std::string& n : natives) watched_[inotify_add_watch(fd_, n.c_str(), IN_ACCESS)] = n;
    }
    ~Reads() { close(fd_); }
    Reads(const Reads&) = delete;
    Reads& operator=(const Reads&) = delete;
    bool watching() const { return fd_ >= 0 && watched_.count(-1) == 0; }

    const std::set<std::string>& files() {
        alignas(inotify_event) char buf[4096];
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buf + at);
                read_.insert(watched_[event->wd]);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        return read_;
    }

private:
    int fd_;
    std::map<int, std::string> watched_;
    std::set<std::string> read_;
};

// Up to 30 s: a first start of three instrumented copies at once is slow.
bool WaitLong(const std::function<bool()>& done) {
    for (int i = 0; i < 3; ++i)
        if (orv::testing::wait_for(done)) return true;
    return false;
}

TEST_F(MediaControls, ThreeCopiesStartedAtOnceGiveOnePlayerHoldingAllTheirFiles) {
    ASSERT_TRUE(bus.running());
    const Entries names = {"one.wav", "two.wav", "three.wav"};
    std::vector<std::string> natives;
    for (const std::string& n : names) {
        tree.file("Music/" + n, SilentWave(60));
        natives.push_back(tree.native("Music/" + n));
    }
    Reads reads(natives);
    ASSERT_TRUE(reads.watching());
    std::vector<GPid> copies;
    for (const std::string& n : natives) copies.push_back(StartSecondCopy({n}));
    ASSERT_TRUE(WaitLong([&] { return client.has_owner(kName); })) << "no copy took the player's name";
    // Two hand their file over and end; one stays, the only player on the bus.
    std::vector<bool> done(copies.size(), false);
    int ended = 0;
    for (int waited = 0; waited < 3000 && ended < 2; ++waited) {
        for (size_t i = 0; i < copies.size(); ++i) {
            int status = 0;
            if (done[i] || waitpid(copies[i], &status, WNOHANG) != copies[i]) continue;
            done[i] = true;
            ++ended;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(ended, 2);
    const size_t stays = size_t(std::find(done.begin(), done.end(), false) - done.begin());
    GPid player = copies[stays];
    for (GPid pid : copies) EXPECT_FALSE(client.has_owner(std::string(kName) + ".instance" + std::to_string(pid)));
    // Its queue holds the three files once it has looked at the two handed
    // to it: its own plays, Next goes to each other, then stops.
    auto looked_at_the_others = [&] {
        const std::set<std::string>& read = reads.files();
        for (size_t i = 0; i < natives.size(); ++i)
            if (i != stays && !read.count(natives[i])) return false;
        return true;
    };
    ASSERT_TRUE(WaitLong(looked_at_the_others)) << "the files handed over never joined the queue of " << names[stays];
    std::vector<std::string> played;
    auto title = [&] { return Text(client.get(kPlayer, "Metadata")); };
    for (int i = 0; i < 3; ++i) {
        const std::string before = played.empty() ? "" : played.back();
        std::string now;
        ASSERT_TRUE(WaitLong([&] { return Property("PlaybackStatus") == "'Playing'" && (now = title()) != before; }))
            << "entry " << i << " does not play: " << Property("PlaybackStatus") << " " << title();
        played.push_back(now);
        if (i < 2) {
            EXPECT_EQ(client.call(kPlayer, "Next"), "");
        }
    }
    for (const std::string& n : names) {
        std::string stem = n.substr(0, n.size() - 4);
        EXPECT_EQ(std::count_if(played.begin(), played.end(),
                                [&](const std::string& p) { return p.find("'" + stem + "'") != std::string::npos; }),
                  1)
            << stem << " played: " << ::testing::PrintToString(played);
    }
    EXPECT_EQ(client.call(kPlayer, "Next"), "");
    EXPECT_TRUE(orv::testing::wait_for([&] { return Property("PlaybackStatus") == "'Stopped'"; }))
        << "Next after the last entry: " << Property("PlaybackStatus");
    EXPECT_EQ(client.call(kRoot, "Quit"), "");
    EXPECT_EQ(ExitCode(player), 0);
}

}  // namespace
