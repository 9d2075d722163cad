// A sink that prerolled on the end of its stream, before any buffer, is
// told apart from one that was given sound.
#include <gtest/gtest.h>

#include "platform/mm/first_buffer.h"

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

}  // namespace
