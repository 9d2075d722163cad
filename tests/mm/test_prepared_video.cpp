// A video made ready ahead, on a thread of its own, is what the device's open
// of that same file plays: its sound in full and its picture. Another file,
// the file changed since, or a file our checks refuse is opened as always.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/mm/engine.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"
#include "tests/mm/video_window_helpers.h"
#include "tests/support/case_name.h"
#include "tests/support/open_files.h"

namespace {

using namespace orv::testing;
using orv::mm::DeviceKind;
using orv::mm::UpcomingFile;

double rms16(const std::string& data) {
    double sum = 0;
    for (size_t i = 0; i + 2 <= data.size(); i += 2) sum += std::pow(double(int16_t(get16(data, i))), 2);
    return data.size() >= 2 ? std::sqrt(sum / double(data.size() / 2)) : 0;
}

class PreparedVideo : public ::testing::Test {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        sink_to("ahead.wav");
    }
    void TearDown() override {
        mciSendStringA("close all", nullptr, 0, nullptr);
        orv::mm::gstreamer_engine().release_prepared();
    }

    // Where the sound of the next sink made goes.
    void sink_to(const std::string& name) {
        use_audio_sink("audioconvert ! audio/x-raw,format=S16LE ! wavenc ! filesink location=" + dir.native(name));
    }
    // Made ready on a thread of its own, as the queue's first entry is.
    void prepare(const std::string& name) {
        const UpcomingFile file{DeviceKind::Video, dir.windows(name), dir.native(name)};
        std::thread([&] { orv::mm::gstreamer_engine().prepare(file); }).join();
    }
    MCIDEVICEID open_ok(const std::string& name) {
        MCIDEVICEID id = 0;
        const MCIERROR e = open_device("avivideo", dir.windows(name), id);
        EXPECT_EQ(e, 0u) << error_text(e);
        EXPECT_EQ(set_milliseconds(id), 0u);
        return id;
    }
    // Plays to the end, its picture shown, and returns the sound `sink` got.
    std::string play_out(MCIDEVICEID id, const std::string& title, uint32_t rgb, const std::string& sink) {
        HWND w = window_titled(title);
        EXPECT_NE(w, nullptr) << "no window";
        EXPECT_FALSE(w && IsWindowVisible(w)) << "shown before Play";
        EXPECT_EQ(play(id), 0u);
        if (w) {
            EXPECT_TRUE(pump_until(w, [&] { return shows_colour(w, 32, 24, rgb, 15); })) << "no picture";
        }
        EXPECT_TRUE(eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, 10000));
        EXPECT_EQ(command(id, MCI_CLOSE), 0u);  // the sink finishes its file
        return read_wave(dir.native(sink)).data;
    }

    TempTree dir;
};

constexpr uint32_t kBlue = 0x2050E0, kRed = 0xE04020;
constexpr double kSecond = 44100 * 2;  // bytes of the written sound

TEST_F(PreparedVideo, ItsOpenPlaysTheStreamMadeReadyWithPictureAndSoundInFull) {
    ASSERT_TRUE(write_avi(dir.native("Clip.avi"), 0xFF000000u | kBlue, 2));
    prepare("Clip.avi");
    EXPECT_TRUE(holds_open(dir.native("Clip.avi")));
    EXPECT_EQ(window_titled("Clip.avi"), nullptr) << "a window before the open";
    sink_to("opened.wav");  // a sink made at the open would write here

    const MCIDEVICEID id = open_ok("clip.avi");
    EXPECT_NEAR(double(status(id, MCI_STATUS_LENGTH)), 2000, 10);
    const std::string sound = play_out(id, "clip.avi", kBlue, "ahead.wav");
    EXPECT_NEAR(double(sound.size()), 2 * kSecond, kSecond * 0.05);
    EXPECT_GT(rms16(sound), 1000.0);
    EXPECT_FALSE(std::filesystem::exists(dir.native("opened.wav"))) << "the open made its own stream";
}

// What the open plays instead of the stream made ready, and whether that
// stream is still held for a later open.
struct OtherCase {
    const char* name;
    bool rewrite;  // the file made ready is written again (1 s, red) before its open
    bool other;    // another file is opened first
};

void PrintTo(const OtherCase& c, std::ostream* os) { *os << c.name; }

class PreparedVideoNotTaken : public PreparedVideo, public ::testing::WithParamInterface<OtherCase> {};

TEST_P(PreparedVideoNotTaken, OpenedAsAlways) {
    const OtherCase& c = GetParam();
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFF000000u | kBlue, 2));
    ASSERT_TRUE(write_avi(dir.native("other.avi"), 0xFF000000u | kRed, 1));
    prepare("clip.avi");
    sink_to("opened.wav");
    if (c.rewrite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a time of change of its own
        ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFF000000u | kRed, 1));
    }
    if (c.other) {
        const std::string sound = play_out(open_ok("other.avi"), "other.avi", kRed, "opened.wav");
        EXPECT_NEAR(double(sound.size()), kSecond, kSecond * 0.05) << "the other file";
        sink_to("opened again.wav");
    }
    const MCIDEVICEID id = open_ok("clip.avi");
    const std::string sound = play_out(id, "clip.avi", c.rewrite ? kRed : kBlue, c.other ? "ahead.wav" : "opened.wav");
    EXPECT_NEAR(double(sound.size()), (c.rewrite ? 1 : 2) * kSecond, kSecond * 0.05);
    EXPECT_GT(rms16(sound), 1000.0);
}

INSTANTIATE_TEST_SUITE_P(, PreparedVideoNotTaken,
                         ::testing::Values(OtherCase{"ChangedOnDisk", true, false},
                                           OtherCase{"AnotherFileOpenedFirstLeavesItReady", false, true}),
                         CaseName());

// Our checks run at the open whatever was made ready: a damaged file gets
// the error it gets without, and nothing is left held for it.
TEST_F(PreparedVideo, ADamagedFileMadeReadyGetsItsErrorAtTheOpen) {
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFF000000u | kBlue, 1));
    std::string damaged = read_file(dir.native("clip.avi"));
    damaged.replace(16, 4, "\xFF\xFF\xFF\x7F");  // the header list runs past the end of the file
    write_file(dir.native("damaged.avi"), damaged);
    write_file(dir.native("unprepared.avi"), damaged);
    MCIDEVICEID id = 0;
    const MCIERROR unprepared = open_device("avivideo", dir.windows("unprepared.avi"), id);
    ASSERT_NE(unprepared, 0u) << "the damage is not refused";
    prepare("damaged.avi");
    EXPECT_FALSE(holds_open(dir.native("damaged.avi")));
    EXPECT_EQ(open_device("avivideo", dir.windows("damaged.avi"), id), unprepared);
}

TEST_F(PreparedVideo, WhatWasMadeReadyIsLetGoOf) {
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFF000000u | kBlue, 1));
    prepare("clip.avi");
    ASSERT_TRUE(holds_open(dir.native("clip.avi")));
    orv::mm::gstreamer_engine().release_prepared();
    EXPECT_TRUE(eventually([&] { return !holds_open(dir.native("clip.avi")); }));
}

}  // namespace
