// A sink that prerolled on the end of its stream, before any buffer, is
// told apart from one that was given sound.
#include <gtest/gtest.h>

#include "platform/modules/gst/first_buffer.h"
#include "tests/mm/conformance.h"

namespace {

// Prerolls "audiotestsrc num-buffers=N ! fakesink" and answers whether the
// sink was starved.
bool starved_after_preroll(int buffers) {
    gst_init(nullptr, nullptr);
    const std::string desc = "audiotestsrc num-buffers=" + std::to_string(buffers) + " ! fakesink name=sink";
    GstElement* pipeline = gst_parse_launch(desc.c_str(), nullptr);
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    bool starved = false;
    {
        orv::mm::FirstBufferWatch watch(sink);
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        EXPECT_EQ(gst_element_get_state(pipeline, nullptr, nullptr, 10 * GST_SECOND), GST_STATE_CHANGE_SUCCESS);
        starved = watch.starved();
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return starved;
}

TEST(FirstBufferWatch, AStreamThatEndsBeforeItsFirstBufferStarvesTheSink) {
    EXPECT_TRUE(starved_after_preroll(0));
    EXPECT_FALSE(starved_after_preroll(1));
}

TEST(FirstBufferWatch, ASinkThatNoStreamFeedsIsNotStarved) {
    gst_init(nullptr, nullptr);
    auto* sink = GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("fakesink", nullptr)));
    EXPECT_FALSE(orv::mm::FirstBufferWatch(sink).starved());
    gst_object_unref(sink);
}

// An MPEG wave file with no frame in its data: its stream ends before its
// first buffer, and the open says the file is damaged.
TEST(FirstBufferWatch, AnMpegWaveWithNoFrameIsRefusedAsDamaged) {
    gst_init(nullptr, nullptr);
    if (!orv::testing::have_tool("ffmpeg")) GTEST_SKIP() << "ffmpeg missing";
    orv::testing::TempTree dir;
    std::string file = orv::testing::wave_bytes({1, 1, 44100, 16}, std::string(4000, '\0'));
    file.replace(20, 2, std::string("\x55\0", 2));  // MPEG layer 3
    orv::testing::write_file(dir.native("empty.wav"), file);
    ASSERT_FALSE(orv::testing::ffmpeg_decode(dir.native("empty.wav"))) << "ffmpeg hears something";
    orv::testing::use_audio_sink("fakesink");
    MCIDEVICEID id = 0;
    EXPECT_EQ(orv::testing::open_device("waveaudio", dir.windows("empty.wav"), id), MCIERR_INVALID_FILE);
    if (id) orv::testing::command(id, MCI_CLOSE);
}

}  // namespace
