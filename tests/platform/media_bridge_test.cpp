// The desktop media controls' bridge, with a window of the test's own on a
// private session bus: requests become posted commands, published state
// becomes properties and their change signals, and a missing or silent bus
// costs nothing.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/modules/dbus/handoff.h"
#include "platform/modules/dbus/mpris_properties.h"
#include "platform/modules/dbus/open_requests.h"
#include "platform/testing/harness.h"
#include "platform/testing/private_bus.h"
#include "tests/support/case_name.h"

using orv::testing::BusClient;
using orv::testing::Harness;
using orv::testing::PrivateBus;

namespace {

// Base of the command ids given to MediaControlsStart. ProbeProc takes it off again, so a recorded
// command compares directly with the MCC_ constants: a low word of 0x6100 + MCC_STOP is recorded
// as MCC_STOP.
constexpr UINT kFirst = 0x6100;
constexpr const char* kName = "org.mpris.MediaPlayer2.probe";
constexpr const char* kRoot = "org.mpris.MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";

// One WM_COMMAND as the window saw it: the low word less kFirst, and the high word as it came. The
// high word is 16 bits wide, so code is never negative.
struct Received {
    int command;
    int code;
};
// Filled on the program's thread, read and cleared from the test's.
class ReceivedCommands {
public:
    void add(Received r) {
        std::lock_guard<std::mutex> hold(lock_);
        items_.push_back(r);
    }
    void clear() {
        std::lock_guard<std::mutex> hold(lock_);
        items_.clear();
    }
    // Returns a copy made under the lock, so a test can walk the list while the window goes on
    // adding to it.
    std::vector<Received> items() const {
        std::lock_guard<std::mutex> hold(lock_);
        return items_;
    }
    // Goes through items(), which takes the lock. The mutex is not recursive, so this must not be
    // called with lock_ held.
    size_t size() const { return items().size(); }

private:
    mutable std::mutex lock_;
    std::vector<Received> items_;
};
// A global because a window procedure has no other way to reach the test's data. It outlives each
// test, which is why both fixtures clear it before they start the program.
ReceivedCommands g_received;
// Set by ProbeProgram. The tests use it only inside functions handed to h.call, since a window can
// be destroyed only from the thread that made it.
HWND g_window;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message still goes on to DefWindowProcA below; recording it changes nothing about how it
    // is handled. A command from outside the bridge is recorded too, with a negative number if its
    // id is below kFirst.
    if (message == WM_COMMAND) g_received.add({int(LOWORD(wParam)) - int(kFirst), int(HIWORD(wParam))});
    // This is how a test ends the program: DestroyWindow sends WM_DESTROY, the quit message makes
    // GetMessageA return 0, and ProbeProgram leaves its loop.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The whole program under test: one window and a message loop. It does not start the controls
// itself, so that each fixture can settle the bus address first and then call StartControls.
int ProbeProgram() {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = "probe";
    RegisterClassExA(&wc);
    g_window = CreateWindowExA(0, "probe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL, NULL, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) DispatchMessageA(&msg);
    // Reached also where StartControls returned FALSE or a test has already called
    // MediaControlsStop, so stopping has to tolerate both.
    MediaControlsStop();
    return 0;
}

// The strings given here are the ones the tests expect back: the title as Identity, "probe" as
// DesktopEntry and as the end of kName, the types as SupportedMimeTypes. The last argument counts
// the entries of types and must change with them.
BOOL StartControls() {
    static const LPCSTR types[] = {"audio/x-wav", "audio/midi"};
    return MediaControlsStart(g_window, kFirst, "Probe Player", "probe", types, 2);
}

// A playing state in which only the item and the position vary, so two calls with the same
// arguments give the same state. Times are in milliseconds, while the bus speaks microseconds.
// fCanSeek stays FALSE from the zeroing; tests that need seeking set it themselves.
MEDIACONTROLSTATE Playing(DWORD item, DWORD position) {
    MEDIACONTROLSTATE s = {};
    s.nStatus = MCS_PLAYING;
    s.dwItem = item;
    std::strcpy(s.szTitle, "song one");
    std::strcpy(s.szPath, "C:\\tmp\\song one.wav");
    // 185.5 seconds, which the tests expect as an mpris:length of 185500000. The seek rows use it
    // as the last valid position.
    s.dwLength = 185500;
    s.dwPosition = position;
    // Level 8 of 15 is expected on the bus as a Volume of 8/15, or 0.5333.
    s.nLevel = 8;
    s.nLevels = 15;
    s.fCanPause = TRUE;
    s.fCanGoNext = TRUE;
    s.fCanPlay = TRUE;
    return s;
}

// Prints a value and drops the caller's reference to it, so the variant must not be used
// afterwards; null prints as "(none)". Type annotation is off for the outer value, but GLib still
// annotates what is boxed in a variant, which is why Metadata shows int64 and Position does not.
std::string Text(GVariant* v) {
    std::string s = v ? g_variant_print(v, FALSE) : "(none)";
    if (v) g_variant_unref(v);
    return s;
}

// The program with the controls started, on a private bus, and a client.
class Bridge : public ::testing::Test {
protected:
    // The order matters: the bus must run before the controls look for it, and the window must
    // exist before StartControls passes its handle on. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override {
        ASSERT_TRUE(bus.running());
        g_received.clear();
        h.start(ProbeProgram);
        ASSERT_TRUE(h.call(StartControls));
        client.destination = kName;
        // The name is waited for because a start that succeeded does not mean the name is owned
        // yet; a request sent earlier could find nobody to answer it.
        ASSERT_TRUE(client.wait_for_name(kName));
    }
    // Ending the window ends the message loop, and MediaControlsStop follows on the program's own
    // thread.
    void TearDown() override {
        h.call([] { DestroyWindow(g_window); });
    }
    // The state is captured by reference, which relies on h.call having run the function before it
    // returns.
    void Publish(MEDIACONTROLSTATE s) {
        h.call([&] { MediaControlsPublish(&s); });
    }
    // Lets the program handle what is waiting, then takes a snapshot. Used on its own where no
    // command is expected, since AwaitedCommands would report a failure there.
    std::vector<Received> Commands() {
        h.run_until_idle();
        return g_received.items();
    }
    // The commands once one came: the bus answers a request before it posts
    // the request's command, and an open waits for more files first.
    std::vector<Received> AwaitedCommands() {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. On a timeout the list comes back empty, so callers check its size before they
        // index it.
        EXPECT_TRUE(orv::testing::wait_for([&] { return !Commands().empty(); })) << "no command reached the window";
        return g_received.items();
    }

    // Members are destroyed in reverse order: the client goes first, then the harness, and the bus
    // last, so neither of them outlives the bus it talks to.
    PrivateBus bus;
    Harness h;
    BusClient client;
};

}  // namespace

TEST_F(Bridge, IdentityOfTheProgram) {
    EXPECT_EQ(Text(client.get(kRoot, "Identity")), "'Probe Player'");
    EXPECT_EQ(Text(client.get(kRoot, "DesktopEntry")), "'probe'");
    EXPECT_EQ(Text(client.get(kRoot, "SupportedMimeTypes")), "['audio/x-wav', 'audio/midi']");
    EXPECT_EQ(Text(client.get(kRoot, "SupportedUriSchemes")), "['file']");
    EXPECT_EQ(Text(client.get(kRoot, "CanQuit")), "true");
    EXPECT_EQ(Text(client.get(kRoot, "CanRaise")), "true");
    EXPECT_EQ(Text(client.get(kPlayer, "CanControl")), "true");
    // False because no state has been published yet; SeekAsks covers the states in which it turns
    // true.
    EXPECT_EQ(Text(client.get(kPlayer, "CanSeek")), "false");
}

// The client's call returns the name of the D-Bus error, and an empty string stands for success.
// Previous succeeds without a command, so an accepted request does not by itself mean that the
// window hears of it.
TEST_F(Bridge, EachMethodPostsItsCommand) {
    struct Case {
        const char* interface;
        const char* method;
        int command;  // -1: nothing posted
    } cases[] = {
        {kPlayer, "PlayPause", MCC_PLAYPAUSE}, {kPlayer, "Play", MCC_PLAY}, {kPlayer, "Pause", MCC_PAUSE},
        {kPlayer, "Stop", MCC_STOP},           {kPlayer, "Next", MCC_NEXT}, {kRoot, "Raise", MCC_RAISE},
        {kRoot, "Quit", MCC_QUIT},             {kPlayer, "Previous", -1},
    };
    for (const Case& c : cases) {
        // Without this the commands of earlier rows would count towards this one, and
        // AwaitedCommands would return at once on an old command.
        g_received.clear();
        EXPECT_EQ(client.call(c.interface, c.method), "") << c.method;
        std::vector<Received> got = c.command < 0 ? Commands() : AwaitedCommands();
        if (c.command < 0) {
            EXPECT_TRUE(got.empty()) << c.method;
        } else {
            ASSERT_EQ(got.size(), 1u) << c.method;
            EXPECT_EQ(got[0].command, c.command) << c.method;
        }
    }
    g_received.clear();
    // No item is shown, so a seek is answered without an error and yet posts nothing. An unknown
    // method does get an error, and posts nothing either.
    EXPECT_EQ(client.call(kPlayer, "Seek", g_variant_new("(x)", gint64(5000000))), "");
    EXPECT_EQ(client.call(kPlayer, "Frobnicate"), "org.freedesktop.DBus.Error.UnknownMethod");
    EXPECT_TRUE(Commands().empty());
}

// The level travels in the high word of the command as a fraction of MCV_FULL: 0.5 arrives as
// 0x8000. Values outside 0 to 1 are not refused but held to the range, so 2.5 arrives as MCV_FULL
// and -1.0 as 0.
TEST_F(Bridge, VolumeSetIsPostedAsTheLevelAskedFor) {
    struct Case {
        double asked;
        int code;
    } cases[] = {{0.5, 0x8000}, {1.0, MCV_FULL}, {0.0, 0}, {2.5, MCV_FULL}, {-1.0, 0}};
    for (const Case& c : cases) {
        g_received.clear();
        EXPECT_EQ(client.set(kPlayer, "Volume", g_variant_new_double(c.asked)), "");
        std::vector<Received> got = AwaitedCommands();
        ASSERT_EQ(got.size(), 1u) << c.asked;
        EXPECT_EQ(got[0].command, MCC_VOLUME);
        EXPECT_EQ(got[0].code, c.code) << c.asked;
    }
    g_received.clear();
    // A property that cannot be written and a value of the wrong type must both fail. Which error
    // they give is left open; what counts is that no command follows.
    EXPECT_NE(client.set(kPlayer, "PlaybackStatus", g_variant_new_string("Playing")), "");
    EXPECT_NE(client.set(kPlayer, "Volume", g_variant_new_string("loud")), "");
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Bridge, RequestsFasterThanTheWindowActsReachItCoalescedAndInOrder) {
    // 201 play-pauses and 200 volume sets, then a stop: the window gets far
    // fewer commands, an odd number of play-pauses, the last level asked
    // for as the last level, and the stop after all of them.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(client.call(kPlayer, "PlayPause"), "");
        // Only the last of the 200 sets asks for 1.0, so a final level of MCV_FULL shows that
        // merging kept the newest request and not an older one.
        EXPECT_EQ(client.set(kPlayer, "Volume", g_variant_new_double(i == 199 ? 1.0 : 0.25)), "");
    }
    EXPECT_EQ(client.call(kPlayer, "PlayPause"), "");
    EXPECT_EQ(client.call(kPlayer, "Stop"), "");
    // Waits for the stop itself, not just for a first command, because the merged commands may
    // arrive in several batches. The emptiness check comes first because back() on an empty list
    // is undefined.
    ASSERT_TRUE(orv::testing::wait_for([&] { return !Commands().empty() && Commands().back().command == MCC_STOP; }))
        << Commands().size() << " commands, the stop not last";
    std::vector<Received> got = Commands();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().command, MCC_STOP);
    // 402 requests went in. The bound is loose on purpose, since how many are merged depends on
    // how the threads happen to run.
    EXPECT_LT(got.size(), 100u);
    // -1 means that no volume command was seen; a recorded code cannot be negative.
    int play_pauses = 0, last_level = -1;
    for (const Received& r : got) {
        if (r.command == MCC_PLAYPAUSE) ++play_pauses;
        if (r.command == MCC_VOLUME) last_level = r.code;
    }
    // Two play-pauses cancel out, so any even number may be dropped in merging. 201 were sent, so
    // an odd number must remain for the player to end in the right state.
    EXPECT_EQ(play_pauses % 2, 1);
    EXPECT_EQ(last_level, MCV_FULL);
}

// The scheme and localhost are matched whatever their case, and escapes are decoded: %2c becomes a
// comma. An escaped slash (%2F) and an escape that is not hexadecimal (%zz) are refused, as are
// another host, another scheme and a relative name.
TEST_F(Bridge, OpenUriTakesLocalFilesOnly) {
    struct Case {
        const char* uri;
        const char* path;  // nullptr: refused, and named as given
    } cases[] = {
        {"file:///tmp/song%20one.wav", "C:\\tmp\\song one.wav"},
        {"file://localhost/tmp/a.mid", "C:\\tmp\\a.mid"},
        {"FILE://LOCALHOST/tmp/b%2c.avi", "C:\\tmp\\b,.avi"},
        {"file:/tmp/c.wav", "C:\\tmp\\c.wav"},
        {"http://example.org/a.wav", nullptr},
        {"smb://host/share/a.wav", nullptr},
        {"file://elsewhere/tmp/a.wav", nullptr},
        {"file:///tmp/a%2Fb.wav", nullptr},
        {"file:///tmp/a%zz.wav", nullptr},
        {"tmp/a.wav", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        g_received.clear();
        std::string error = client.call(kPlayer, "OpenUri", g_variant_new("(s)", c.uri));
        std::vector<Received> got = AwaitedCommands();
        char path[260] = "";
        DWORD refused = 99;
        // Returns the length of the text without its terminator, or 0 when nothing waits. The same
        // call hands out accepted files and refused names; the third argument tells them apart.
        UINT length = h.call([&] { return MediaControlsTakeOpen(path, sizeof path, &refused); });
        // Either way the window is told, to open the file or to name it.
        ASSERT_EQ(got.size(), 1u) << c.uri;
        EXPECT_EQ(got[0].command, MCC_OPEN);
        if (c.path) {
            EXPECT_EQ(error, "") << c.uri;
            EXPECT_STREQ(path, c.path);
            EXPECT_EQ(length, std::strlen(c.path));
            EXPECT_EQ(refused, DWORD(MCO_OPEN)) << c.uri;
        } else {
            EXPECT_EQ(error, "org.freedesktop.DBus.Error.InvalidArgs") << c.uri;
            // A refused URI is handed over just as it was sent. An empty one comes out as two
            // quote characters, because an empty text would have length 0 and look like nothing
            // waiting.
            EXPECT_STREQ(path, *c.uri ? c.uri : "\"\"");
            EXPECT_EQ(refused, DWORD(MCO_NOT_LOCAL)) << c.uri;
        }
        // A second take finds nothing: each request leaves exactly one entry, whether it was
        // accepted or refused.
        EXPECT_EQ(h.call([&] { return MediaControlsTakeOpen(path, sizeof path, &refused); }), 0u) << c.uri;
    }
}

// What the window takes, in order, until nothing waits.
std::vector<std::pair<std::string, DWORD>> TakeAll(Harness& h, UINT size = 260) {
    // The size is both the buffer's and the limit told to the bridge, so a small one shows how a
    // long path is cut. The loop ends at the first 0 returned.
    return h.call([size] {
        std::vector<std::pair<std::string, DWORD>> list;
        std::vector<char> path(size);
        DWORD refused = 0;
        while (MediaControlsTakeOpen(path.data(), size, &refused)) list.emplace_back(path.data(), refused);
        return list;
    });
}

TEST_F(Bridge, FilesWaitingAreTakenInOrderAndBoundedAndNothingIsDroppedUnsaid) {
    // A peer that sends without waiting for answers, to a window that takes
    // none until asked: every file up to the bound waits; past it each is
    // refused by name at once, and past the names kept only counted.
    constexpr int kFiles = int(orv::bus::OpenRequests::kMaxFiles);
    constexpr int kRefusals = int(orv::bus::OpenRequests::kMaxRefusals);
    std::vector<GVariant*> uris;
    // Three groups in one run: kFiles that are kept, kRefusals that are refused but still named,
    // and 5 more that are refused and only counted.
    for (int i = 0; i < kFiles + kRefusals + 5; ++i) {
        std::string uri = "file:///tmp/f" + std::to_string(i) + ".wav";
        uris.push_back(g_variant_new("(s)", uri.c_str()));
    }
    // A second client, so that its unanswered requests stay apart from those of the fixture's
    // client, which is used again below.
    BusClient flood(false);
    flood.destination = kName;
    flood.send_all(kPlayer, "OpenUri", uris);
    // The first files are answered at once, the rest of those kept only
    // once the window has taken them: a sender that waits for its answers
    // waits for the window.
    constexpr int kAnswered = int(orv::bus::OpenRequests::kAnsweredFiles);
    // Before the window takes anything, answers can come only for the first kAnswered files and
    // for the refused requests, which number uris.size() - kFiles.
    std::vector<std::string> errors = flood.answers(kAnswered + (uris.size() - kFiles));
    for (int i = 0; i < kAnswered; ++i) ASSERT_EQ(errors[i], "") << i;
    // "(none)" marks a request still without an answer. The list is indexed by request and not by
    // order of arrival, so the gap sits between the answered files and the refused ones.
    for (int i = kAnswered; i < kFiles; ++i) ASSERT_EQ(errors[i], "(none)") << i;
    for (int i = kFiles; i < int(errors.size()); ++i) ASSERT_EQ(errors[i], "org.freedesktop.DBus.Error.LimitsExceeded");
    auto taken = TakeAll(h);
    // Taking the files released the answers held back, so now every kept file must show success.
    errors = flood.answers();
    for (int i = 0; i < kFiles; ++i) ASSERT_EQ(errors[i], "") << i;
    // The one entry beyond the files and the named refusals is the count of those left unnamed,
    // whose text is "5".
    ASSERT_EQ(taken.size(), size_t(kFiles + kRefusals + 1));
    EXPECT_EQ(taken[0], std::make_pair(std::string("C:\\tmp\\f0.wav"), DWORD(MCO_OPEN)));
    EXPECT_EQ(taken[kFiles - 1], std::make_pair("C:\\tmp\\f" + std::to_string(kFiles - 1) + ".wav", DWORD(MCO_OPEN)));
    EXPECT_EQ(taken[kFiles], std::make_pair("C:\\tmp\\f" + std::to_string(kFiles) + ".wav", DWORD(MCO_TOO_MANY)));
    EXPECT_EQ(taken.back(), std::make_pair(std::string("5"), DWORD(MCO_UNNAMED)));
    // Taken, they make room again.
    EXPECT_EQ(client.call(kPlayer, "OpenUri", g_variant_new("(s)", "file:///tmp/again.wav")), "");
    EXPECT_EQ(TakeAll(h), (std::vector<std::pair<std::string, DWORD>>{{"C:\\tmp\\again.wav", MCO_OPEN}}));
    // A path that does not fit the caller's buffer is cut and named as too long.
    client.call(kPlayer, "OpenUri", g_variant_new("(s)", "file:///tmp/a-long-name.wav"));
    EXPECT_EQ(TakeAll(h, 8), (std::vector<std::pair<std::string, DWORD>>{{"C:\\tmp\\", MCO_TOO_LONG}}));
    // A name longer than any the program takes is refused, and kept only cut.
    const std::string huge(100000, 'x');
    EXPECT_NE(client.call(kPlayer, "OpenUri", g_variant_new("(s)", ("file:///tmp/" + huge).c_str())), "");
    // The buffer has to be larger than kMaxTextBytes, so that the cut measured below is the
    // bridge's own and not one made to fit the caller.
    auto cut = TakeAll(h, 4096);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].first.size(), orv::bus::OpenRequests::kMaxTextBytes);
    EXPECT_NE(cut[0].second, DWORD(MCO_OPEN));
}

TEST_F(Bridge, PropertiesFollowThePublishedState) {
    EXPECT_EQ(Text(client.get(kPlayer, "PlaybackStatus")), "'Stopped'");
    EXPECT_EQ(Text(client.get(kPlayer, "Metadata")),
              "{'mpris:trackid': <objectpath '/org/mpris/MediaPlayer2/TrackList/NoTrack'>}");

    Publish(Playing(7, 61000));
    EXPECT_EQ(Text(client.get(kPlayer, "PlaybackStatus")), "'Playing'");
    EXPECT_EQ(Text(client.get(kPlayer, "Metadata")),
              "{'mpris:trackid': <objectpath '/org/orvelline/track/7'>, 'mpris:length': <int64 185500000>, "
              "'xesam:title': <'song one'>, 'xesam:url': <'file:///tmp/song%20one.wav'>}");
    EXPECT_EQ(Text(client.get(kPlayer, "Position")), "61000000");
    // 8/15 with the 17 significant digits GLib prints for a double. Another level or number of
    // levels in Playing changes this text.
    EXPECT_EQ(Text(client.get(kPlayer, "Volume")), std::string("") + "0.53333333333333333");
    EXPECT_EQ(Text(client.get(kPlayer, "CanPause")), "true");
    EXPECT_EQ(Text(client.get(kPlayer, "CanGoNext")), "true");

    MEDIACONTROLSTATE paused = Playing(7, 62000);
    paused.nStatus = MCS_PAUSED;
    Publish(paused);
    EXPECT_EQ(Text(client.get(kPlayer, "PlaybackStatus")), "'Paused'");

    // Everything but the volume is zero, so the position falls back to 0 and CanPlay to false. 15
    // of 15 levels gives exactly 1.0.
    MEDIACONTROLSTATE stopped = {};
    stopped.nLevel = 15;
    stopped.nLevels = 15;
    Publish(stopped);
    EXPECT_EQ(Text(client.get(kPlayer, "PlaybackStatus")), "'Stopped'");
    EXPECT_EQ(Text(client.get(kPlayer, "Position")), "0");
    EXPECT_EQ(Text(client.get(kPlayer, "Volume")), "1.0");
    EXPECT_EQ(Text(client.get(kPlayer, "CanPlay")), "false");
}

TEST_F(Bridge, ChangesAreAnnouncedOnceAndPositionNever) {
    // Takes away whatever signals the start of the controls may have caused, so that the counts
    // below cover only what is published here.
    client.sync();
    client.take_changes();

    Publish(Playing(1, 0));
    client.sync();
    auto changes = client.take_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].interface, kPlayer);
    // One publish gives one signal with all changed names, compared in this order. CanSeek is
    // absent because Playing leaves it FALSE, as it was before.
    EXPECT_EQ(changes[0].names, (std::vector<std::string>{"PlaybackStatus", "Metadata", "Volume", "CanPlay",
                                                          "CanPause", "CanGoNext"}));

    // The same state again, or only the position moved: nothing to say.
    Publish(Playing(1, 0));
    Publish(Playing(1, 1000));
    Publish(Playing(1, 2000));
    client.sync();
    EXPECT_TRUE(client.take_changes().empty());
    EXPECT_EQ(Text(client.get(kPlayer, "Position")), "2000000");

    // Another item: only its metadata changes.
    Publish(Playing(2, 0));
    client.sync();
    changes = client.take_changes();
    ASSERT_EQ(changes.size(), 1u);
    // Item 2 has the same title, path and length as item 1; the track id alone makes the metadata
    // differ.
    EXPECT_EQ(changes[0].names, (std::vector<std::string>{"Metadata"}));

    MEDIACONTROLSTATE paused = Playing(2, 500);
    paused.nStatus = MCS_PAUSED;
    paused.fCanGoNext = FALSE;
    Publish(paused);
    client.sync();
    changes = client.take_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].names, (std::vector<std::string>{"PlaybackStatus", "CanGoNext"}));
}

// Needs neither bus nor program: it reads the interface description the bridge offers. The
// annotation tells clients not to expect change signals for Position, matching what the bridge
// does when only the position moves.
TEST(MprisInterface, PositionIsReadWithoutChangeSignals) {
    GDBusNodeInfo* node = orv::bus::mpris_node_info();
    GDBusInterfaceInfo* player = g_dbus_node_info_lookup_interface(node, kPlayer);
    ASSERT_NE(player, nullptr);
    const char* key = "org.freedesktop.DBus.Property.EmitsChangedSignal";
    GDBusPropertyInfo* position = g_dbus_interface_info_lookup_property(player, "Position");
    ASSERT_NE(position, nullptr);
    EXPECT_STREQ(g_dbus_annotation_info_lookup(position->annotations, key), "false");
    // The others announce their changes, as a property does unless told otherwise.
    for (const char* name : {"PlaybackStatus", "Metadata", "Volume", "CanPlay", "CanPause", "CanGoNext"})
        EXPECT_EQ(g_dbus_annotation_info_lookup(g_dbus_interface_info_lookup_property(player, name)->annotations,
                                                key),
                  nullptr)
            << name;
    // Comes last because player, position and the annotations are parts of the node and are not
    // referenced on their own.
    g_dbus_node_info_unref(node);
}

TEST_F(Bridge, TitleIsWellFormedAndTheUrlEscaped) {
    MEDIACONTROLSTATE s = Playing(3, 0);
    // Neither byte is valid UTF-8 here, and D-Bus strings must be, so each is expected as U+FFFD,
    // the bytes EF BF BD. The URL keeps the original bytes as %E9 and %C3, so the file can still
    // be found. The character after each escape must not be a hexadecimal digit, or C++ would read
    // it as part of the escape.
    std::strcpy(s.szTitle, "caf\xE9 \xC3");
    std::strcpy(s.szPath, "C:\\tmp\\caf\xE9 \xC3.wav");
    Publish(s);
    EXPECT_EQ(Text(client.get(kPlayer, "Metadata")),
              "{'mpris:trackid': <objectpath '/org/orvelline/track/3'>, 'mpris:length': <int64 185500000>, "
              "'xesam:title': <'caf\xEF\xBF\xBD \xEF\xBF\xBD'>, 'xesam:url': <'file:///tmp/caf%E9%20%C3.wav'>}");
}

namespace {

// States published one after another, each `after_ms` after the one before:
// the Seeked signals they give.
struct Step {
    uint64_t after_ms;
    MEDIACONTROLSTATE state;
};
struct SeekCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<gint64> seeks;  // microseconds
};
// GoogleTest finds this by the type's namespace and prints the row's name instead of the bytes of
// the struct.
void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

MEDIACONTROLSTATE Paused(DWORD item, DWORD position) {
    MEDIACONTROLSTATE s = Playing(item, position);
    s.nStatus = MCS_PAUSED;
    s.fCanGoNext = FALSE;
    return s;
}
// Has no item and no title, but can still play and go on to the next, as a player with a list does
// between items.
MEDIACONTROLSTATE Stopped() {
    MEDIACONTROLSTATE s = {};
    s.nLevel = 8;
    s.nLevels = 15;
    s.fCanPlay = TRUE;
    s.fCanGoNext = TRUE;
    return s;
}
// The state after the program's seek number `seeks`.
MEDIACONTROLSTATE Seeked(MEDIACONTROLSTATE s, DWORD seeks) {
    // What counts is that dwSeeks differs from the state before, not its value. Numbers 0, 1, 2, 2
    // in a row give two signals, even when the position stays at 2100 between them.
    s.fCanSeek = TRUE;
    s.dwSeeks = seeks;
    return s;
}
// What CanSeek is expected to say: seeking needs both an item that is not stopped and a state that
// allows it.
bool has_item_shown(const MEDIACONTROLSTATE& s) { return s.nStatus != MCS_STOPPED && s.fCanSeek; }

class Seeks : public Bridge, public ::testing::WithParamInterface<SeekCase> {};

}  // namespace

TEST_P(Seeks, FollowJumpsOfThePositionOnly) {
    client.sync();
    client.take_changes();
    std::vector<gint64> seeks;
    for (const Step& step : GetParam().steps) {
        // The clock moves before the state is published, so the bridge can compare the new
        // position with the one the elapsed time leads to. After 1000 ms from position 1000 it
        // would be 2000; a published 30000 is a jump and gives 30000000.
        h.advance(step.after_ms);
        Publish(step.state);
        // Signals come on their own, so the client must catch up before its list is read;
        // otherwise a Seeked signal could be counted late or missed at the last step.
        client.sync();
        std::vector<gint64> got = client.take_seeks();
        seeks.insert(seeks.end(), got.begin(), got.end());
        for (const auto& change : client.take_changes())
            for (const std::string& name : change.names) EXPECT_NE(name, "Position");
    }
    EXPECT_EQ(seeks, GetParam().seeks);
}

// In PlayingOn the last step takes 1030 ms but moves 990, and these 40 ms must not count as a
// jump. ShortSeekWhilePlaying is only 200 ms off but is told, because dwSeeks changed. The first
// item after the start gives no signal, while a later item does, even with a stop in between.
INSTANTIATE_TEST_SUITE_P(
    Rows, Seeks,
    ::testing::Values(
        // Playing on, the timer a little late: no jump.
        SeekCase{"PlayingOn",
                 {{0, Playing(1, 0)}, {1000, Playing(1, 1000)}, {1000, Playing(1, 2000)}, {1030, Playing(1, 2990)}},
                 {}},
        SeekCase{"PausedStill",
                 {{0, Playing(1, 0)},
                  {2000, Paused(1, 2000)},
                  {5000, Paused(1, 2000)},
                  {1000, Playing(1, 2000)},
                  {1000, Playing(1, 3000)}},
                 {}},
        // The length reached, the position stays there until the next item.
        SeekCase{"HeldAtTheEnd",
                 {{0, Playing(1, 184000)}, {1000, Playing(1, 185000)}, {1000, Playing(1, 185500)},
                  {1000, Playing(1, 185500)}},
                 {}},
        SeekCase{"ForwardWhilePlaying",
                 {{0, Playing(1, 0)}, {1000, Playing(1, 1000)}, {1000, Playing(1, 30000)}, {1000, Playing(1, 31000)}},
                 {30000000}},
        SeekCase{"BackWhilePlaying", {{0, Playing(1, 5000)}, {1000, Playing(1, 0)}}, {0}},
        SeekCase{"MovedWhilePaused", {{0, Paused(1, 2000)}, {1000, Paused(1, 2000)}, {1000, Paused(1, 9000)}},
                 {9000000}},
        SeekCase{"NextItemStarts", {{0, Playing(1, 5000)}, {1000, Playing(2, 0)}, {1000, Playing(2, 1000)}}, {0}},
        SeekCase{"NextItemAfterAStop", {{0, Playing(1, 5000)}, {0, Stopped()}, {0, Playing(2, 0)}}, {0}},
        SeekCase{"FirstItem", {{0, Stopped()}, {1000, Playing(1, 0)}, {1000, Playing(1, 1000)}}, {}},
        SeekCase{"StoppedAfterAnItem", {{0, Playing(1, 5000)}, {1000, Stopped()}, {5000, Stopped()}}, {}},
        // The program's own seeks, however short, each told once.
        SeekCase{"ShortSeeksWhilePaused",
                 {{0, Paused(1, 2000)}, {1000, Seeked(Paused(1, 2100), 1)}, {1000, Seeked(Paused(1, 2100), 2)},
                  {1000, Seeked(Paused(1, 2100), 2)}},
                 {2100000, 2100000}},
        SeekCase{"ShortSeekWhilePlaying",
                 {{0, Playing(1, 0)}, {1000, Seeked(Playing(1, 1200), 1)}, {1000, Seeked(Playing(1, 2200), 1)}},
                 {1200000}},
        SeekCase{"LongSeekToldOnce", {{0, Playing(1, 0)}, {1000, Seeked(Playing(1, 9000), 1)}}, {9000000}}),
    orv::testing::CaseName());

namespace {

// A state that seeks can be asked in, at `position` of 185.5 s.
MEDIACONTROLSTATE Seekable(DWORD item, DWORD position, int status = MCS_PLAYING) {
    MEDIACONTROLSTATE s = Playing(item, position);
    s.nStatus = status;
    s.fCanSeek = TRUE;
    return s;
}

// Seek by an offset, or SetPosition of a track to a point; microseconds.
struct SeekCall {
    const char* track;  // nullptr: Seek
    gint64 us;
};
SeekCall By(gint64 us) { return {nullptr, us}; }
SeekCall At(const char* track, gint64 us) { return {track, us}; }
// The track id the bridge publishes for dwItem 7; a SetPosition naming another track must be
// ignored.
constexpr const char* kTrack7 = "/org/orvelline/track/7";

struct SeekAsk {
    const char* name;
    MEDIACONTROLSTATE shown;
    std::vector<SeekCall> requests;
    std::vector<MEDIACONTROLSEEK> taken;  // what the window takes then, once told
};
void PrintTo(const SeekAsk& a, std::ostream* os) { *os << a.name; }

class SeekAsks : public Bridge, public ::testing::WithParamInterface<SeekAsk> {};

}  // namespace

// Requests that come to nothing still succeed on the bus, so the calls are checked for an empty
// error in every row, and only the commands and the seeks taken show whether they counted.
TEST_P(SeekAsks, ReachTheWindowAsOneSeekForTheItemShown) {
    const SeekAsk& a = GetParam();
    Publish(a.shown);
    EXPECT_EQ(Text(client.get(kPlayer, "CanSeek")), has_item_shown(a.shown) ? "true" : "false");
    for (const SeekCall& c : a.requests) {
        if (c.track)
            EXPECT_EQ(client.call(kPlayer, "SetPosition", g_variant_new("(ox)", c.track, c.us)), "");
        else
            EXPECT_EQ(client.call(kPlayer, "Seek", g_variant_new("(x)", c.us)), "");
    }
    std::vector<Received> got = a.taken.empty() ? Commands() : AwaitedCommands();
    // Several requests still give one command, because they are merged into the seek that is
    // already waiting.
    ASSERT_EQ(got.size(), a.taken.empty() ? 0u : 1u) << "one command for what waits";
    for (const Received& r : got) EXPECT_EQ(r.command, MCC_SEEK);
    // Drains until FALSE, so a seek left over beyond the merged one would show in the size check.
    std::vector<MEDIACONTROLSEEK> taken = h.call([] {
        std::vector<MEDIACONTROLSEEK> list;
        MEDIACONTROLSEEK seek;
        while (MediaControlsTakeSeek(&seek)) list.push_back(seek);
        return list;
    });
    ASSERT_EQ(taken.size(), a.taken.size());
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].dwItem, a.taken[i].dwItem);
        EXPECT_EQ(taken[i].fRelative, a.taken[i].fRelative);
        EXPECT_EQ(taken[i].lTo, a.taken[i].lTo);
    }
}

// Each expected seek is the item, whether the value is an offset, and the value in milliseconds.
// Offsets add up: 5000 - 2000 = 3000. An offset after a set point moves that point and stops at
// the start: 5000 - 9000 gives 0. A set point replaces an earlier offset. 185500000 is the length
// itself and is accepted; one microsecond more is dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, SeekAsks,
    ::testing::Values(
        SeekAsk{"Seek", Seekable(7, 61000), {By(5000000)}, {{7, TRUE, 5000}}},
        SeekAsk{"SeekBack", Seekable(7, 61000), {By(-3000000)}, {{7, TRUE, -3000}}},
        SeekAsk{"SeeksAddUp", Seekable(7, 61000), {By(5000000), By(-2000000)}, {{7, TRUE, 3000}}},
        SeekAsk{"SetPosition", Seekable(7, 61000), {At(kTrack7, 5000000)}, {{7, FALSE, 5000}}},
        SeekAsk{"SetPositionWhilePaused", Seekable(7, 61000, MCS_PAUSED), {At(kTrack7, 0)},
                {{7, FALSE, 0}}},
        SeekAsk{"SetPositionAtTheLength", Seekable(7, 0), {At(kTrack7, 185500000)},
                {{7, FALSE, 185500}}},
        SeekAsk{"SeekFromThePointSet", Seekable(7, 61000),
                {At(kTrack7, 5000000), By(-9000000)}, {{7, FALSE, 0}}},
        SeekAsk{"PointSetAfterASeek", Seekable(7, 61000),
                {By(9000000), At(kTrack7, 2000000)}, {{7, FALSE, 2000}}},
        SeekAsk{"SetPositionOfAnotherTrack", Seekable(7, 61000), {At("/org/orvelline/track/8", 0)},
                {}},
        SeekAsk{"SetPositionPastTheLength", Seekable(7, 0), {At(kTrack7, 185500001)}, {}},
        SeekAsk{"SetPositionBeforeTheStart", Seekable(7, 0), {At(kTrack7, -1)}, {}},
        SeekAsk{"SeekWhereSeekingCannot", Playing(7, 61000), {By(5000000)}, {}},
        SeekAsk{"SeekWithNoItem", Stopped(), {By(5000000), At(kTrack7, 0)}, {}}),
    orv::testing::CaseName());

TEST_F(Bridge, OnePerProgram) {
    // SetUp has already started the controls. The second start must fail without disturbing the
    // first, which still owns the name and still posts one command, not two.
    EXPECT_FALSE(h.call(StartControls));
    EXPECT_TRUE(client.has_owner(kName));
    EXPECT_EQ(client.call(kPlayer, "Stop"), "");
    EXPECT_EQ(AwaitedCommands().size(), 1u);
}

TEST_F(Bridge, FilesHandedOverReachTheRunningCopy) {
    // Settles what the relative name one.wav refers to, so that it is expected as C:\tmp\one.wav.
    // The working directory belongs to the whole process.
    ASSERT_EQ(chdir("/tmp"), 0);
    EXPECT_EQ(orv::bus::hand_off_files(kName, {"one.wav", "/tmp/two 2.wav"}, 5000), 2u);
    std::vector<Received> got = AwaitedCommands();
    // Two files but one command: the window is told once and must take until nothing is left, as
    // TakeAll does.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, MCC_OPEN);
    EXPECT_EQ(TakeAll(h), (std::vector<std::pair<std::string, DWORD>>{{"C:\\tmp\\one.wav", MCO_OPEN},
                                                                      {"C:\\tmp\\two 2.wav", MCO_OPEN}}));
    // No copy owns the name: the files stay with this one.
    EXPECT_EQ(orv::bus::hand_off_files("org.mpris.MediaPlayer2.nobody", {"one.wav"}, 5000), 0u);
}

TEST_F(Bridge, AHandOffToAWindowThatTakesNothingEndsAtTheBoundAndCountsWhatWasTaken) {
    // The files past those answered at once wait for a window that never
    // takes them: the copy gives up once nothing is answered for its limit.
    std::vector<std::string> files;
    for (size_t i = 0; i < orv::bus::OpenRequests::kAnsweredFiles + 500; ++i)
        files.push_back("/tmp/f" + std::to_string(i) + ".wav");
    // Only answered files count as handed over. The window takes nothing here, so answers stop
    // after kAnsweredFiles and the hand-off ends once 300 ms bring no more.
    EXPECT_EQ(orv::bus::hand_off_files(kName, files, 300), orv::bus::OpenRequests::kAnsweredFiles);
    // What reached the window is there for it, in order.
    auto taken = TakeAll(h);
    // A lower bound only, since files sent but not yet answered may be waiting as well. Whatever
    // arrived must be an unbroken run from f0.
    ASSERT_GE(taken.size(), orv::bus::OpenRequests::kAnsweredFiles);
    for (size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i].first, "C:\\tmp\\f" + std::to_string(i) + ".wav");
}

TEST_F(Bridge, NameGoesWithTheProgram) {
    // The same end as in TearDown, but early, so that the client can watch the name go once the
    // loop has ended and MediaControlsStop has run.
    h.call([] { DestroyWindow(g_window); });
    EXPECT_TRUE(client.wait_name_gone(kName));
    // Requests after the end reach nothing.
    EXPECT_NE(client.call(kPlayer, "Play"), "");
}

// Without a session bus, or with one that never answers.
class NoBus : public ::testing::Test {
protected:
    // Does not start the controls, because each test must first set the bus address they are to
    // find.
    void SetUp() override {
        g_received.clear();
        h.start(ProbeProgram);
    }
    void TearDown() override {
        h.call([] { DestroyWindow(g_window); });
        // The environment is shared by the whole process, so the address is removed to keep it
        // from reaching a later test.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    Harness h;
};

TEST_F(NoBus, NothingStartsAndNothingIsHandedOver) {
    // An empty address, and no address with no session socket either.
    for (bool empty : {true, false}) {
        if (empty) {
            setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
            // Without an address, GIO looks for a socket named bus in this directory. A directory
            // that does not exist keeps the test from finding the real session bus of the machine
            // it runs on.
            setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
        }
        EXPECT_FALSE(h.call(StartControls));
        MEDIACONTROLSTATE s = Playing(1, 0);
        h.call([&] { MediaControlsPublish(&s); });
        char path[260];
        EXPECT_EQ(h.call([&] { return MediaControlsTakeOpen(path, sizeof path, nullptr); }), 0u);
        // The limit is a full minute, so a hand-off that waited for a bus instead of giving up at
        // once would show as a long stall.
        EXPECT_EQ(orv::bus::hand_off_files(kName, {"a.wav"}, 60000), 0u);
    }
}

TEST_F(NoBus, SilentBusHoldsNothingUp) {
    // A socket that takes connections and never says a word.
    std::string socket_path = "/tmp/orv-silent-bus-" + std::to_string(getpid());
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket_path.c_str());
    // A socket file left by an earlier run with the same id would make bind fail.
    unlink(socket_path.c_str());
    ASSERT_EQ(bind(listener, (sockaddr*)&addr, sizeof addr), 0);
    // accept is never called. The kernel completes connections up to the backlog by itself, so a
    // client connects and then waits for an answer that does not come.
    ASSERT_EQ(listen(listener, 4), 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket_path).c_str(), 1);

    // TRUE, unlike the case without any address: the start reports success without waiting for the
    // bus to answer.
    EXPECT_TRUE(h.call(StartControls));
    MEDIACONTROLSTATE s = Playing(1, 0);
    h.call([&] { MediaControlsPublish(&s); });
    // The window's own messages go on.
    h.call([] { PostMessageA(g_window, WM_COMMAND, 5, 0); });
    ASSERT_EQ(g_received.size(), 1u);
    // A second copy gives up on the silent bus and opens its own window.
    EXPECT_EQ(orv::bus::hand_off_files(kName, {"a.wav"}, 200), 0u);
    // Stops while the connection is still waiting, and before the listener is closed, so the stop
    // itself is tried against silence and not against a broken connection.
    h.call([] { MediaControlsStop(); });

    close(listener);
    unlink(socket_path.c_str());
}
