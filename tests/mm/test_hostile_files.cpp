// Files that are damaged, hostile or not files at all cost an error and
// nothing more: no crash, no command that does not return.
#include <gst/base/gstbasetransform.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

#include "platform/modules/gst/pipeline_states.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"
#include "tests/support/soundfonts.h"

namespace orv::testing {

// "orvstuck": a pass-through element that, from a chosen buffer on, holds its
// streaming thread until the test lets it go, deaf to flushes and state
// changes, as a broken decoder would. Tests put it in the audio sink.

class StuckGate {
public:
    // One gate for the whole process, because GStreamer makes the elements and a test has no
    // pointer to them. The local static is initialised safely even if several threads ask first.
    static StuckGate& get() {
        static StuckGate g;
        return g;
    }
    // Buffers from number `n` on (counted from 0 over all instances) are held.
    void hold_from(int n) {
        std::lock_guard<std::mutex> l(lock_);
        // Starts a new count. Call it when no thread is waiting: with held_ reset under a waiting
        // thread, that thread would bring it to -1 on leaving.
        hold_from_ = n, passed_ = 0, held_ = 0, released_ = false;
    }
    // The gate stays open until the next hold_from, so buffers that arrive later pass as well.
    // Every waiting thread is woken, as more than one instance may be held.
    void release() {
        std::lock_guard<std::mutex> l(lock_);
        released_ = true;
        open_.notify_all();
    }
    int held() {
        std::lock_guard<std::mutex> l(lock_);
        return held_;
    }
    // With hold_from(1) the first call compares 0 < 1 and returns; the second compares 1 < 1 and
    // stays. Waiting gives up the lock, so held() and release() work meanwhile, and the condition
    // also covers a release that came before the wait.
    void pass() {
        std::unique_lock<std::mutex> l(lock_);
        if (passed_++ < hold_from_) return;
        ++held_;
        open_.wait(l, [&] { return released_; });
        --held_;
    }

private:
    std::mutex lock_;
    std::condition_variable open_;
    // Until a test calls hold_from, the large default lets buffers through.
    int hold_from_ = 1 << 30, passed_ = 0, held_ = 0;
    bool released_ = false;
};

// The parent must be the first member, because GObject casts between the two types by address; the
// same holds for the class struct below.
struct OrvStuck {
    GstBaseTransform parent;
};
struct OrvStuckClass {
    GstBaseTransformClass parent_class;
};

// Defines orv_stuck_get_type and declares orv_stuck_init and orv_stuck_class_init, so the
// functions below must keep these names.
G_DEFINE_TYPE(OrvStuck, orv_stuck, GST_TYPE_BASE_TRANSFORM)

GstFlowReturn orv_stuck_transform_ip(GstBaseTransform*, GstBuffer*) {
    // Runs on the thread that pushed the buffer, and that is the thread a test wants stuck.
    StuckGate::get().pass();
    return GST_FLOW_OK;
}

void orv_stuck_class_init(OrvStuckClass* klass) {
    auto* element = GST_ELEMENT_CLASS(klass);
    // The base class looks its templates up by the names "src" and "sink". With any caps allowed,
    // the element fits in front of any sink.
    static GstStaticPadTemplate src = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
    static GstStaticPadTemplate sink = GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
    gst_element_class_add_static_pad_template(element, &src);
    gst_element_class_add_static_pad_template(element, &sink);
    gst_element_class_set_static_metadata(element, "Stuck", "Filter", "Holds its thread", "tests");
    GST_BASE_TRANSFORM_CLASS(klass)->transform_ip = orv_stuck_transform_ip;
    // Equal formats on both sides do not switch the element to passthrough, so buffers keep going
    // through the transform function.
    GST_BASE_TRANSFORM_CLASS(klass)->passthrough_on_same_caps = FALSE;
}

// Working in place means that the buffer goes on as it is, with no second one allocated.
void orv_stuck_init(OrvStuck* self) { gst_base_transform_set_in_place(GST_BASE_TRANSFORM(self), TRUE); }

void register_stuck_element() {
    gst_init(nullptr, nullptr);
    // The static makes registration happen once, however many tests ask. Rank none keeps automatic
    // plugging from choosing the element; it is found by name only.
    static bool done = gst_element_register(nullptr, "orvstuck", GST_RANK_NONE, orv_stuck_get_type());
    (void)done;
}

}  // namespace orv::testing

namespace {

using namespace orv::testing;
using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time cannot upset the bounds.
double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Skips spaces between groups and turns each pair of digits into a byte: "4d54" gives "MT". A
// space must not split a pair.
std::string from_hex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        use_audio_sink("fakesink");
    }
    void TearDown() override { mciSendStringA("close all", nullptr, 0, nullptr); }
    TempTree dir;
};

TEST_F(HostileFiles, KnownCrashingMidiFilesAreRefusedAsDamaged) {
    use_soundfont(kTimGM6mb);
    // Without a MIDI output an open would fail for that reason, and the files would not be judged
    // at all.
    ASSERT_EQ(midiOutGetNumDevs(), 1u) << not_installed(kTimGM6mb);
    const char* reproducers[] = {
        "4d546864 00000006 00000001 01e0 4d54726b 00000012 6d696469 70617273 64697061 722ffd73 7f00",
        "4d546864 00000006 00000001 01e0 4d54726b ffffffff 7fff2f",
        "4d546864 00000006 00000001 4000 4d54726b ffffffff ffffff14 ffffffff ffffffff ff142f00",
        "4d546864 00000006 00000001 5000 4d54726b 00000010 00c00090 103c6483 60903c00 00ff2f00",
    };
    // In the second one, for instance, the track claims 0xffffffff bytes where three follow.
    for (const char* hex : reproducers) {
        write_file(dir.native("bad.mid"), from_hex(hex));
        MCIDEVICEID id = 0;
        EXPECT_EQ(open_device("sequencer", dir.windows("bad.mid"), id), MCIERR_INVALID_FILE) << hex;
    }
}

TEST_F(HostileFiles, WaveWithDataBeforeItsFormatIsRefusedAtOpen) {
    const std::string good = wave_bytes({1, 1, 8000, 16}, std::string(1600, '\0'));
    // The format chunk takes bytes 12 to 35 and the data chunk starts at 36. Whole chunks trade
    // places, so every size stays right and only the order is wrong.
    write_file(dir.native("swapped.wav"), "RIFF" + good.substr(4, 8) + good.substr(36) + good.substr(12, 24));
    MCIDEVICEID id = 0;
    EXPECT_EQ(open_device("waveaudio", dir.windows("swapped.wav"), id), MCIERR_INVALID_FILE);
}

TEST_F(HostileFiles, FifosAreRefusedAtOnce) {
    for (const char* name : {"pipe.wav", "pipe.mid", "pipe.avi"}) {
        // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
        // open would not return.
        ASSERT_EQ(mkfifo(dir.native(name).c_str(), 0644), 0);
        const std::string element = dir.windows(name);
        // Index 5 is the first letter after "pipe.", which tells the three endings apart.
        const char* type = name[5] == 'w' ? "waveaudio" : name[5] == 'm' ? "sequencer" : "avivideo";
        // Run apart, so that a call that blocks fails the test instead of hanging it.
        auto opened = std::async(std::launch::async, [&] {
            MCIDEVICEID id = 0;
            return open_device(type, element, id);
        });
        ASSERT_EQ(opened.wait_for(std::chrono::seconds(5)), std::future_status::ready) << name;
        EXPECT_EQ(opened.get(), MCIERR_ORV_NOT_REGULAR) << name;

        auto read = std::async(std::launch::async, [&] {
            MMIOINFO info{};
            // A copy of its own, because mmioOpenA takes a pointer to writable characters.
            std::string path = element;
            HMMIO h = mmioOpenA(path.data(), &info, MMIO_READ);
            if (h) mmioClose(h, 0);
            return h == nullptr && info.wErrorRet == MMIOERR_CANNOTOPEN;
        });
        ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready) << name;
        EXPECT_TRUE(read.get()) << name;
    }
}

TEST_F(HostileFiles, FileCutShortWhilePlayingEndsWhereItStopped) {
    use_audio_sink("fakesink sync=true");
    const WaveFormat f{1, 1, 8000, 16};
    const std::string path = dir.native("cut.wav");
    write_file(path, wave_bytes(f, std::string(8000 * 2 * 6, '\0')));  // six seconds
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("waveaudio", dir.windows("cut.wav"), id), 0u);
    set_milliseconds(id);
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 6000u);
    ASSERT_EQ(play(id), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // 44 bytes of header and 16000 of sound remain. The header still promises six seconds, so the
    // end must be noticed from the file itself.
    ASSERT_EQ(truncate(path.c_str(), 44 + 8000 * 2), 0);  // one second left
    // The limit of 8000 ms is longer than the whole original sound.
    ASSERT_TRUE(eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 8000));
    // What was read ahead of the cut still plays: up to two seconds here.
    const DWORD_PTR at = status(id, MCI_STATUS_POSITION);
    EXPECT_GE(at, 900u);
    EXPECT_LE(at, 3000u);
}

TEST_F(HostileFiles, OpenOfAStreamThatNeverPrerollsReturnsAndLeavesThePipelineBehind) {
    register_stuck_element();
    // The very first buffer is held, so the sink behind never gets one and the preroll cannot
    // finish.
    StuckGate::get().hold_from(0);
    use_audio_sink("orvstuck ! fakesink");
    write_file(dir.native("tone.wav"), wave_bytes({1, 1, 8000, 16}, std::string(16000, '\0')));
    MCIDEVICEID id = 0;
    const auto start = Clock::now();
    // The output holds the stream it was given: it has stalled.
    EXPECT_EQ(open_device("waveaudio", dir.windows("tone.wav"), id), MCIERR_HARDWARE);
    EXPECT_LT(seconds_since(start), 2.0);
    // The open has returned, but its pipeline cannot stop while its thread is held, so it is
    // counted as left behind.
    EXPECT_EQ(orv::mm::pipelines_still_stopping(), 1);
    StuckGate::get().release();
    // Waiting for zero also leaves the gate without a held thread for the next test.
    EXPECT_TRUE(eventually([] { return orv::mm::pipelines_still_stopping() == 0; }));
}

TEST_F(HostileFiles, CloseOfADeviceWhoseThreadIsStuckReturnsWithinItsBound) {
    register_stuck_element();
    StuckGate::get().hold_from(1);  // the preroll buffer passes, the next one sticks
    use_audio_sink("orvstuck ! fakesink sync=true");
    write_file(dir.native("tone.wav"), wave_bytes({1, 1, 8000, 16}, std::string(16000, '\0')));
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("waveaudio", dir.windows("tone.wav"), id), 0u);
    ASSERT_EQ(play(id), 0u);
    // The close is timed only once the thread is really held; before that it could be an ordinary,
    // quick teardown.
    ASSERT_TRUE(eventually([] { return StuckGate::get().held() == 1; }));
    const auto start = Clock::now();
    EXPECT_EQ(command(id, MCI_CLOSE), 0u);
    const double took = seconds_since(start);
    EXPECT_GE(took, 0.3);  // it did wait for the teardown, bounded
    EXPECT_LT(took, 1.5);
    // The close reports success although the pipeline is still stopping; it ends after the release
    // below.
    EXPECT_EQ(orv::mm::pipelines_still_stopping(), 1);
    StuckGate::get().release();
    EXPECT_TRUE(eventually([] { return orv::mm::pipelines_still_stopping() == 0; }));
}

}  // namespace
