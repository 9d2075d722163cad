// The player with the GStreamer engine, as a new user would use it: real
// wave files in a folder, played through into a raw file sink whose samples
// the test reads back. Playback runs in real time while the progress timer
// follows the virtual clock, so the tests move the clock on in steps while
// they wait, bounded, for the real stream.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/testing/scripted_media.h"
#include "player/app/app.h"
#include "player_fixture.h"
#include "tests/mm/media_files.h"
#include "tests/mm/video_window_helpers.h"
#include "tests/support/open_files.h"

using player_test::PlayerInTree;
using player_test::Transport;
using namespace orv::testing;

namespace {

// Every file the tests write, and the form the sink writes back: 16-bit mono.
const WaveFormat kFormat{1, 1, 8000, 16};
constexpr Transport kIdle{false, false, false, false, false};

// `frames` samples of a sine tone.
std::string tone(double hz, int amplitude, size_t frames) {
    std::string d;
    for (size_t i = 0; i < frames; ++i)
        put16(d, uint16_t(int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * double(i) / kFormat.rate)))));
    return d;
}

std::vector<int16_t> samples(const std::string& bytes) {
    std::vector<int16_t> s(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(get16(bytes, 2 * i));
    return s;
}

// The samples of `data` as the wave output sends them at volume `level` (1 to 15).
std::vector<int16_t> at_level(const std::string& data, int level) {
    const float gain = float(level * 0x1000 / 65535.0);
    std::vector<int16_t> s = samples(data);
    for (int16_t& v : s) v = int16_t(std::lround(float(v) * gain));
    return s;
}

// The first index where `got` and `want` differ by more than one step, or -1.
long first_mismatch(const std::vector<int16_t>& got, const std::vector<int16_t>& want) {
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        if (std::abs(int(got[i]) - int(want[i])) > 1) return long(i);
    return got.size() == want.size() ? -1 : long(std::min(got.size(), want.size()));
}

}  // namespace

class RealPlayback : public PlayerInTree {
protected:
    void SetUp() override {
        PlayerInTree::SetUp();
        ScriptedMedia::release();  // the fixture's default is the scripted engine
        // Clocked, unbuffered and appended: each item's device adds its samples
        // to the file as they are played.
        setenv("ORVELLINE_AUDIO_SINK",
               ("audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! "
                "filesink sync=true buffer-mode=unbuffered append=true location=" + tree.native("out.raw"))
                   .c_str(),
               1);
    }

    void Wave(const std::string& rel, const std::string& data) { tree.file(rel, wave_bytes(kFormat, data)); }

    std::string Output() const { return read_file(tree.native("out.raw")); }
    size_t OutputBytes() const {
        std::error_code ec;
        auto n = std::filesystem::file_size(tree.native("out.raw"), ec);
        return ec ? 0 : size_t(n);
    }

    // Lets the player run in real time, its clock moved on a second at each
    // step, until `done` holds; false when it does not within `max_ms`.
    bool PlayUntil(const std::function<bool()>& done, int max_ms = 30000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            h.advance(1000);
        }
        return true;
    }
    bool Idle() const { return h.call([] { return player.fPlaying == 0; }); }

    // Where the sound of the next output opened goes.
    void SoundTo(const std::string& name) {
        setenv("ORVELLINE_AUDIO_SINK",
               ("audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! "
                "filesink sync=true buffer-mode=unbuffered append=true location=" + tree.native(name))
                   .c_str(),
               1);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(tree.native(name)); }
    // Whether the video window titled `title` is shown with `rgb` at its centre.
    bool ShowsPicture(const std::string& title, uint32_t rgb) const {
        return h.call([&] {
            HWND w = window_titled(title);
            return w && IsWindowVisible(w) && shows_colour(w, 32, 24, rgb, 15);
        });
    }
};

TEST_F(RealPlayback, AQueueOfThreeFilesPlaysThroughInOrderAtTheVolumeSet) {
    const std::string parts[3] = {tone(300, 20000, 3200), tone(700, 12000, 2400), tone(1100, 28000, 4000)};
    Wave("Music/1 low.wav", parts[0]);
    Wave("Music/2 mid.wav", parts[1]);
    Wave("Music/3 high.wav", parts[2]);
    Start("Music");
    Press(IDC_ADDALL);
    ASSERT_EQ(QueueEntries().size(), 3u);
    Press(IDC_VOLDOWN);
    Press(IDC_VOLDOWN);  // level 6
    Press(IDC_PLAY);
    EXPECT_TRUE(h.open_boxes().empty());

    ASSERT_TRUE(PlayUntil([&] { return Idle(); })) << "the queue did not finish";
    EXPECT_TRUE(h.shown_boxes().empty());
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(Buttons(), kIdle);
    EXPECT_EQ(NowPlaying(), "No file selected");

    std::vector<int16_t> want;
    for (const std::string& p : parts) {
        std::vector<int16_t> s = at_level(p, 6);
        want.insert(want.end(), s.begin(), s.end());
    }
    std::vector<int16_t> got = samples(Output());
    EXPECT_EQ(got.size(), want.size());
    EXPECT_EQ(first_mismatch(got, want), -1);
    // Two steps down from the middle: three quarters of its amplitude.
    ASSERT_GT(got.size(), 3200u);
    EXPECT_NEAR(*std::max_element(got.begin(), got.begin() + 3200), 20000.0 * 0x6000 / 0xFFFF, 2);
}

// The output opens, off the window's thread, once the queue has its first
// entry (the sink's file is made then), and the first Play plays through it
// in full; after the queue has emptied, a new first entry opens one again.
TEST_F(RealPlayback, TheOutputMadeReadyAtTheFirstQueuedFileCarriesTheFirstPlay) {
    const std::string data = tone(500, 15000, 4000);
    Wave("Music/a.wav", data);
    Start("Music");
    std::filesystem::remove(tree.native("out.raw"));  // the volume's capability check tries the output
    h.advance(1000);
    EXPECT_FALSE(std::filesystem::exists(tree.native("out.raw"))) << "opened with nothing queued";
    DoubleClickBrowser("a.wav");
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(tree.native("out.raw")); }, 10000))
        << "no output made ready for the queued file";
    Press(IDC_PLAY);
    ASSERT_TRUE(PlayUntil([&] { return Idle(); })) << "the item did not finish";
    EXPECT_TRUE(h.shown_boxes().empty());
    EXPECT_EQ(first_mismatch(samples(Output()), at_level(data, 8)), -1);

    std::filesystem::remove(tree.native("out.raw"));
    DoubleClickBrowser("a.wav");
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(tree.native("out.raw")); }, 10000))
        << "no output made ready after the queue emptied";
}

TEST_F(RealPlayback, PauseHoldsTheOutputAndResumeGoesOnFromThere) {
    const std::string data = tone(440, 16000, 8000 * 3);
    Wave("Music/long.wav", data);
    Start("Music");
    Press(IDC_ADDALL);
    Press(IDC_PLAY);
    ASSERT_TRUE(PlayUntil([&] { return OutputBytes() >= 8000; })) << "nothing reached the sink";

    Press(IDC_PAUSE);
    EXPECT_EQ(PauseText(), "Resume");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const size_t held = OutputBytes();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    h.advance(5000);
    EXPECT_EQ(OutputBytes(), held) << "the output went on while paused";
    EXPECT_LT(held, data.size());

    Press(IDC_PAUSE);
    EXPECT_EQ(PauseText(), "Pause");
    ASSERT_TRUE(PlayUntil([&] { return Idle(); })) << "the item did not finish";
    EXPECT_EQ(Buttons(), kIdle);
    std::vector<int16_t> got = samples(Output());
    EXPECT_EQ(got.size(), data.size() / 2) << "samples lost or repeated";
    EXPECT_EQ(first_mismatch(got, at_level(data, 8)), -1);
}

TEST_F(RealPlayback, ARightClickOnABrowserFilePlaysItAtOnce) {
    const std::string data = tone(500, 24000, 8000);
    Wave("Music/solo.wav", data);
    Start("Music");
    RightClickBrowser("solo.wav");
    EXPECT_TRUE(h.open_boxes().empty());
    EXPECT_EQ(h.call([] { return player.fDirectPlay; }), 1);
    // Sound comes without the clock moving: nothing waits for a tick.
    EXPECT_TRUE(eventually([&] { return OutputBytes() > 0; }, 10000)) << "nothing reached the sink";

    ASSERT_TRUE(PlayUntil([&] { return Idle(); })) << "the direct play did not finish";
    EXPECT_EQ(Buttons(), kIdle);
    EXPECT_TRUE(QueueEntries().empty());
    std::vector<int16_t> got = samples(Output());
    EXPECT_EQ(got.size(), data.size() / 2);
    EXPECT_EQ(first_mismatch(got, at_level(data, 8)), -1);
}

// A queued video is made ready ahead (the file is held open, its output
// opened) and Play plays that very stream: a stream made at Play would sound
// through the output the setting names by then. After Stop the file is made
// ready again, and that stream plays it in full, picture and sound.
TEST_F(RealPlayback, AQueuedVideoIsMadeReadyAndPlayPlaysThatStream) {
    constexpr uint32_t kBlue = 0x2050E0;
    gst_init(nullptr, nullptr);  // for the file's writer
    tree.dir("Video");
    ASSERT_TRUE(write_avi(tree.native("Video/a.avi"), 0xFF000000u | kBlue, 2));
    const std::string avi = tree.native("Video/a.avi");
    Start("Video");
    Command(IDM_VIDEO);
    std::filesystem::remove(tree.native("out.raw"));
    DoubleClickBrowser("a.avi");
    EXPECT_TRUE(eventually([&] { return holds_open(avi) && Exists("out.raw"); }, 10000)) << "not made ready";
    SoundTo("out2.raw");
    Press(IDC_PLAY);
    EXPECT_TRUE(h.open_boxes().empty());
    EXPECT_TRUE(eventually([&] { return ShowsPicture("a.avi", kBlue); }, 5000)) << "no picture";
    EXPECT_TRUE(PlayUntil([&] { return OutputBytes() > 0; }, 5000)) << "no sound through the output made ready";
    Press(IDC_STOP);
    EXPECT_FALSE(Exists("out2.raw")) << "Play made a stream of its own";

    EXPECT_TRUE(eventually([&] { return holds_open(avi) && Exists("out2.raw"); }, 10000))
        << "not made ready again after Stop";
    SoundTo("out3.raw");
    Press(IDC_PLAY);
    EXPECT_TRUE(eventually([&] { return ShowsPicture("a.avi", kBlue); }, 5000)) << "no picture after Stop";
    ASSERT_TRUE(PlayUntil([&] { return Idle(); })) << "the item did not finish";
    EXPECT_TRUE(h.shown_boxes().empty());
    EXPECT_FALSE(Exists("out3.raw")) << "Play after Stop made a stream of its own";
    const std::vector<int16_t> got = samples(read_file(tree.native("out2.raw")));
    EXPECT_NEAR(double(got.size()), 2.0 * kFormat.rate, 0.05 * kFormat.rate) << "not played for its length";
    double sum = 0;
    for (int16_t v : got) sum += double(v) * v;
    EXPECT_GT(std::sqrt(sum / double(std::max<size_t>(got.size(), 1))), 1000.0) << "silence";
}

// The stream made ready follows the queue's first entry: a new first entry
// is made ready in its place, a queue cleared lets go of it, and a file
// changed on disk is made anew.
TEST_F(RealPlayback, TheVideoMadeReadyFollowsTheQueuesFirstEntry) {
    gst_init(nullptr, nullptr);  // for the files' writer
    tree.dir("Video");
    ASSERT_TRUE(write_avi(tree.native("Video/a.avi"), 0xFF2050E0u, 1));
    ASSERT_TRUE(write_avi(tree.native("Video/b.avi"), 0xFFE04020u, 1));
    const std::string a = tree.native("Video/a.avi"), b = tree.native("Video/b.avi");
    Start("Video");
    Command(IDM_VIDEO);
    Press(IDC_ADDALL);
    ASSERT_EQ(QueueEntries().size(), 2u);
    EXPECT_TRUE(eventually([&] { return holds_open(a); }, 10000)) << "the first entry not made ready";
    EXPECT_FALSE(holds_open(b));
    h.click_entry(h.control(IDC_QUEUE), 0);
    Command(IDC_REMOVE);
    EXPECT_TRUE(eventually([&] { return holds_open(b) && !holds_open(a); }, 10000))
        << "not made ready for the new first entry";
    h.double_click_entry(h.control(IDC_QUEUE), 0);  // clears the queue
    EXPECT_TRUE(eventually([&] { return !holds_open(b); }, 10000)) << "held after the queue was cleared";
    DoubleClickBrowser("b.avi");
    EXPECT_TRUE(eventually([&] { return holds_open(b); }, 10000)) << "not made ready when queued again";

    SoundTo("out2.raw");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a time of change of its own
    ASSERT_TRUE(write_avi(b, 0xFF2050E0u, 2));
    Press(IDC_PLAY);
    EXPECT_TRUE(eventually([&] { return ShowsPicture("b.avi", 0x2050E0); }, 5000)) << "not the file as it is now";
    ASSERT_TRUE(PlayUntil([&] { return Idle(); })) << "the item did not finish";
    EXPECT_TRUE(h.shown_boxes().empty());
    EXPECT_NEAR(double(samples(read_file(tree.native("out2.raw"))).size()), 2.0 * kFormat.rate, 0.05 * kFormat.rate);
}
