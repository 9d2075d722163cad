// Devices against a real sound server started by the test: with no server
// the open fails with the hardware error, a server that dies or stalls cuts
// the item that plays short, each command on a stalled server returns within
// its bound, and a server that comes back is heard again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/mm/engine.h"
#include "tests/mm/sound_server.h"
#include "tests/support/case_name.h"
#include "tests/support/soundfonts.h"

namespace {

using namespace orv::testing;

// A device of one kind on a ten-second file, with the output as the user
// sets it: the default, or a description naming the sink.
struct Case {
    const char* output;
    const char* description;  // nullptr: the setting unset
    const char* type;
    const char* file;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.output << "_" << c.type; }

// A format-0 Standard MIDI File: one organ note held for ten seconds (or
// for the delta time given, two bytes) at 120 bpm, 480 ticks a quarter.
std::string held_note(const std::string& delta = std::string("\xCB\x00", 2)) {
    const std::string track = std::string("\x00\xC0\x13", 3) +          // organ
                              std::string("\x00\x90\x45\x64", 4) +      // note on, A
                              delta + std::string("\x80\x45\x00", 3) +    // the delta time later, note off
                              std::string("\x00\xFF\x2F\x00", 4);
    return std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14) + "MTrk" + std::string("\0\0\0", 3) +
           char(track.size()) + track;
}

// Leaves the server as the only output the default sink can find, whatever
// the machine has: every other audio sink is ranked out.
void only_the_sound_server() {
    GList* sinks = gst_element_factory_list_get_elements(
        GstElementFactoryListType(GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO), GST_RANK_NONE);
    for (GList* f = sinks; f; f = f->next)
        if (g_strcmp0(GST_OBJECT_NAME(f->data), "pulsesink") != 0)
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(f->data), GST_RANK_NONE);
    gst_plugin_feature_list_free(sinks);
}

bool reports_volume() {
    WAVEOUTCAPSA caps{};
    return waveOutGetDevCapsA(0, &caps, sizeof caps) == 0 && (caps.dwSupport & WAVECAPS_VOLUME);
}

// What the mode query answers: 0, or the fault that cut the item short.
MCIERROR mode_fault(MCIDEVICEID id) {
    DWORD_PTR mode = 0;
    return status(id, MCI_STATUS_MODE, mode);
}

// Seconds that `f` took.
double timed(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class SoundOutput : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!SoundServer::installed()) GTEST_SKIP() << "PulseAudio is not installed";
        gst_init(nullptr, nullptr);
        GstElementFactory* pulse = gst_element_factory_find("pulsesink");
        if (!pulse) GTEST_SKIP() << "GStreamer has no PulseAudio sink";
        gst_object_unref(pulse);
        if (std::string(GetParam().type) == "sequencer") {
            use_soundfont(kTimGM6mb);  // whether sound reaches the server; the fonts' sound is held elsewhere
            ASSERT_EQ(midiOutGetNumDevs(), 1u) << not_installed(kTimGM6mb);
        }
        only_the_sound_server();
        if (GetParam().description)
            use_audio_sink(GetParam().description);
        else
            unsetenv("ORVELLINE_AUDIO_SINK");
        // Sound all through.
        write_file(dir.native("a.wav"), wave_bytes({1, 2, 44100, 16}, noise_data({1, 2, 44100, 16}, 441000)));
        write_file(dir.native("a.mid"), held_note());
        ASSERT_TRUE(write_avi(dir.native("a.avi"), 0xFF00FF00, 10));
    }
    void TearDown() override { mciSendStringA("close all", nullptr, 0, nullptr); }

    MCIERROR open(MCIDEVICEID& id) {
        MCIERROR e = open_device(GetParam().type, dir.windows(GetParam().file), id);
        if (!e) set_milliseconds(id);
        return e;
    }

    // Starts the server, opens and plays half a second.
    void start_playing(MCIDEVICEID& id) {
        ASSERT_TRUE(server.start());
        ASSERT_EQ(open(id), 0u) << error_text(open(id));
        ASSERT_EQ(play(id), 0u);
        ASSERT_TRUE(eventually([&] { return status(id, MCI_STATUS_POSITION) >= 500; }, 10000));
    }

    // Opens and plays until the server's monitor has heard it.
    void expect_heard() {
        ASSERT_TRUE(server.record());
        MCIDEVICEID id = 0;
        ASSERT_EQ(open(id), 0u) << error_text(open(id));
        ASSERT_EQ(play(id), 0u);
        EXPECT_TRUE(eventually([&] { return server.heard(); }, 10000)) << "nothing reached the server";
        EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
        command(id, MCI_CLOSE);
        server.stop_recording();
    }

    TempTree dir;
    SoundServer server{dir};
};

TEST_P(SoundOutput, NoServerIsTheHardwareErrorAtOpen) {
    MCIDEVICEID id = 0;
    EXPECT_EQ(open(id), MCIERR_HARDWARE);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(error_text(MCIERR_HARDWARE), error_text(open(id)));
    EXPECT_FALSE(reports_volume());

    ASSERT_TRUE(server.start());
    EXPECT_TRUE(reports_volume());
    expect_heard();
}

TEST_P(SoundOutput, ServerThatDiesCutsTheItemShortAndTheNextOpenFailsUntilItIsBack) {
    MCIDEVICEID id = 0;
    ASSERT_NO_FATAL_FAILURE(start_playing(id));

    server.kill();
    EXPECT_TRUE(eventually([&] { return mode_fault(id) == MCIERR_HARDWARE; }, 10000))
        << "still in mode " << status(id, MCI_STATUS_MODE);
    const DWORD_PTR stopped_at = status(id, MCI_STATUS_POSITION);
    EXPECT_GE(stopped_at, 500u);
    EXPECT_LT(stopped_at, status(id, MCI_STATUS_LENGTH));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), stopped_at) << "the position moved on without an output";
    EXPECT_EQ(play(id), MCIERR_HARDWARE) << "the device played on without an output";

    MCIDEVICEID next = 0;
    EXPECT_EQ(open(next), MCIERR_HARDWARE);
    EXPECT_FALSE(reports_volume());

    ASSERT_TRUE(server.start());
    EXPECT_TRUE(reports_volume());
    expect_heard();
    command(id, MCI_CLOSE);
}

TEST_P(SoundOutput, ServerThatDiesWhilePausedCutsTheItemShortAtTheResume) {
    MCIDEVICEID id = 0;
    ASSERT_NO_FATAL_FAILURE(start_playing(id));
    ASSERT_EQ(command(id, MCI_PAUSE), 0u);
    const DWORD_PTR paused_at = status(id, MCI_STATUS_POSITION);

    server.kill();
    play(id);  // the resume may only learn of the loss from the output afterwards
    EXPECT_TRUE(eventually([&] { return mode_fault(id) == MCIERR_HARDWARE; }, 10000))
        << "still in mode " << status(id, MCI_STATUS_MODE);
    EXPECT_NEAR(double(status(id, MCI_STATUS_POSITION)), double(paused_at), 100);
    EXPECT_EQ(play(id), MCIERR_HARDWARE);
    MCIDEVICEID next = 0;
    EXPECT_EQ(open(next), MCIERR_HARDWARE);
}

// Each command waits on a stalled server at most its bound: a pause that the
// server does not answer cuts the item short with the hardware error, and
// so does an open; the server continued, the next open plays.
TEST_P(SoundOutput, ServerThatStallsCostsEachCommandItsBoundAndCutsTheItemShort) {
    MCIDEVICEID id = 0;
    ASSERT_NO_FATAL_FAILURE(start_playing(id));
    server.stall();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the output's buffer runs full

    MCIERROR paused = 0;
    EXPECT_LT(timed([&] { paused = command(id, MCI_PAUSE); }), 0.5);
    EXPECT_EQ(paused, MCIERR_HARDWARE);
    EXPECT_EQ(mode_fault(id), MCIERR_HARDWARE);
    EXPECT_LT(timed([&] { status(id, MCI_STATUS_POSITION); }), 0.1);
    EXPECT_LT(timed([&] { EXPECT_EQ(play(id), MCIERR_HARDWARE); }), 0.1);
    EXPECT_LT(timed([&] { command(id, MCI_STOP); }), 0.1);
    EXPECT_LT(timed([&] { command(id, MCI_CLOSE); }), 0.1);
    MCIDEVICEID next = 0;
    EXPECT_LT(timed([&] { EXPECT_EQ(open(next), MCIERR_HARDWARE); }), 0.5);
    EXPECT_LT(timed([&] { reports_volume(); }), 0.5);

    server.resume();
    expect_heard();
}

// A move on a stalled server, made while playing, or after a pause or the
// item's end that came before the stall.
enum class Before { Playing, Paused, Ended };
struct StalledMove {
    const char* name;
    Before before;
    bool play_from;  // MCI_PLAY from the point, else MCI_SEEK
};

const StalledMove kStalledMoves[] = {
    {"a seek while playing", Before::Playing, false},
    {"a play from a point while playing", Before::Playing, true},
    {"a seek while paused", Before::Paused, false},
    {"a seek back from the end", Before::Ended, false},
};

// A move while playing costs the call its bound, not the server's return:
// the flush that the stalled output holds cuts the item short with the
// hardware error, and so does the output's opening again after the end.
// Paused, a seek needs nothing of the server and is done. The server
// continued, the next open plays.
TEST_P(SoundOutput, ServerThatStallsCostsAMoveItsBound) {
    for (const StalledMove& move : kStalledMoves) {
        SCOPED_TRACE(move.name);
        MCIDEVICEID id = 0;
        ASSERT_NO_FATAL_FAILURE(start_playing(id));
        if (move.before == Before::Paused) {
            ASSERT_EQ(command(id, MCI_PAUSE), 0u);
        }
        if (move.before == Before::Ended) {
            ASSERT_EQ(seek(id, DWORD(status(id, MCI_STATUS_LENGTH))), 0u);
            ASSERT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
        }
        server.stall();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the output's buffer runs full
        // A call that the server holds fails the test rather than hanging it.
        std::atomic<bool> returned{false};
        std::thread guard([&] {
            for (int i = 0; i < 100 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!returned) server.resume();
        });
        MCIERROR moved = 0;
        const double took = timed([&] { moved = move.play_from ? play_from(id, 6000) : seek(id, 6000); });
        returned = true;
        guard.join();
        EXPECT_LT(took, 0.5) << "the call waited on the server";

        if (move.before == Before::Paused) {
            EXPECT_EQ(moved, 0u) << error_text(moved);
            EXPECT_EQ(status(id, MCI_STATUS_POSITION), 6000u);
            EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PAUSE));
        } else {
            EXPECT_EQ(moved, MCIERR_HARDWARE) << error_text(moved);
            EXPECT_EQ(mode_fault(id), MCIERR_HARDWARE);
            EXPECT_LT(timed([&] { status(id, MCI_STATUS_POSITION); }), 0.1);
            EXPECT_LT(timed([&] { EXPECT_EQ(play(id), MCIERR_HARDWARE); }), 0.1);
            EXPECT_LT(timed([&] { command(id, MCI_CLOSE); }), 0.1);
        }
        command(id, MCI_CLOSE);

        server.resume();
        expect_heard();
        server.kill();
    }
}

// The server's streams, as pactl lists them with their properties.
std::string sink_inputs() { return run_tool({"pactl", "list", "sink-inputs"}).value_or("?"); }

TEST_P(SoundOutput, StreamsNameTheProgramAndTheirRoleAndCloseWhenTheItemEnds) {
    const std::string type = GetParam().type;
    const std::string file = "short." + std::string(GetParam().file).substr(2);
    write_file(dir.native("short.wav"), wave_bytes({1, 2, 44100, 16}, noise_data({1, 2, 44100, 16}, 44100)));
    write_file(dir.native("short.mid"), held_note("\x87\x40"));  // 960 ticks: one second
    ASSERT_TRUE(write_avi(dir.native("short.avi"), 0xFF00FF00, 1));
    ASSERT_TRUE(server.start());
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device(GetParam().type, dir.windows(file), id), 0u);
    set_milliseconds(id);
    const DWORD_PTR length = status(id, MCI_STATUS_LENGTH);
    ASSERT_EQ(play(id), 0u);
    std::string streams;
    ASSERT_TRUE(eventually([&] { return (streams = sink_inputs()).find("Sink Input #") != std::string::npos; }, 10000))
        << "no stream on the server";
    const std::string role = type == "avivideo" ? "video" : "music";
    for (const std::string& property : std::vector<std::string>{"application.name = \"Orvelline\"",
                                        "application.icon_name = \"orvelline\"",
                                        "media.role = \"" + role + "\""})
        EXPECT_NE(streams.find(property), std::string::npos) << property << " is not among\n" << streams;

    EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 10000));
    EXPECT_TRUE(eventually([&] { return sink_inputs().find("Sink Input #") == std::string::npos; }, 5000))
        << "a stream stays open after the item ended:\n" << sink_inputs();
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), length);
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), length) << "the item ended short of its length";
    EXPECT_EQ(play(id), 0u) << "a play at the end plays nothing and is no error";
    command(id, MCI_CLOSE);
}

// A video made ready ahead holds the output it was made with. When the
// server ends and comes back between then and Play, that stream is no item
// played in silence: it ends in the hardware error, and the next open is
// heard.
TEST(PreparedVideoOutput, AServerThatComesBackAfterThePreparationFailsThatStreamOnly) {
    if (!SoundServer::installed()) GTEST_SKIP() << "PulseAudio is not installed";
    gst_init(nullptr, nullptr);
    only_the_sound_server();
    unsetenv("ORVELLINE_AUDIO_SINK");
    TempTree dir;
    SoundServer server{dir};
    ASSERT_TRUE(write_avi(dir.native("a.avi"), 0xFF00FF00, 10));
    ASSERT_TRUE(server.start());
    const orv::mm::UpcomingFile file{orv::mm::DeviceKind::Video, dir.windows("a.avi"), dir.native("a.avi")};
    std::thread([&] { orv::mm::gstreamer_engine().prepare(file); }).join();
    server.kill();
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.record());
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("avivideo", dir.windows("a.avi"), id), 0u);
    const MCIERROR played = play(id);
    EXPECT_TRUE(played == MCIERR_HARDWARE || eventually([&] { return mode_fault(id) == MCIERR_HARDWARE; }, 3000))
        << "mode " << status(id, MCI_STATUS_MODE) << ", heard " << server.heard();
    command(id, MCI_CLOSE);

    ASSERT_EQ(open_device("avivideo", dir.windows("a.avi"), id), 0u);
    EXPECT_EQ(play(id), 0u);
    EXPECT_TRUE(eventually([&] { return server.heard(); }, 10000)) << "nothing reached the server";
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
    mciSendStringA("close all", nullptr, 0, nullptr);
    server.stop_recording();
}

INSTANTIATE_TEST_SUITE_P(Devices, SoundOutput,
                         ::testing::Values(Case{"default", nullptr, "waveaudio", "a.wav"},
                                           Case{"default", nullptr, "avivideo", "a.avi"},
                                           Case{"default", nullptr, "sequencer", "a.mid"},
                                           Case{"pulsesink", "pulsesink", "waveaudio", "a.wav"},
                                           Case{"autoaudiosink", "autoaudiosink", "waveaudio", "a.wav"}),
                         CaseName());

}  // namespace
