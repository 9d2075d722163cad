// A seek whose new data is slow to reach the output (a large file, a key
// frame far back, a busy decoder) costs the call its bound and no more: it
// goes on after the call, the position telling its point, and the sound
// comes from there; one that never ends stalls the item with the hardware
// error. The output here holds the first buffer after each flush.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/modules/gst/gst_stream.h"
#include "platform/modules/gst/pipeline_states.h"
#include "tests/mm/conformance.h"
#include "tests/support/case_name.h"

namespace {

using namespace orv::testing;
using orv::mm::Mode;
using orv::mm::Stream;

struct SlowCase {
    const char* name;
    int hold_ms;   // how long the output holds the first buffer after a flush
    bool done;     // whether the seek is done within the time a seek may take
    bool playing;  // moved while playing, else before the first play
};
void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

const SlowCase kSlowCases[] = {
    {"slow", 700, true, false},
    {"slow while playing", 700, true, true},
    {"never done", 3000, false, false},
    {"never done while playing", 3000, false, true},
};

// What the output saw: the stream time of the first buffer after a flush.
// The probe shares it, so that a streaming thread still held has it.
struct Output {
    int hold_ms = 0;
    std::atomic<bool> flushed{false};
    std::atomic<bool> holding{false};
    std::atomic<gint64> first_after_flush{-1};
};

GstPadProbeReturn watch_output(GstPad*, GstPadProbeInfo* info, gpointer user) {
    Output* out = static_cast<std::shared_ptr<Output>*>(user)->get();
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_FLUSH) {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP) out->flushed = true;
        return GST_PAD_PROBE_OK;
    }
    if (out->flushed.exchange(false)) {
        out->holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(out->hold_ms));
        out->first_after_flush = gint64(GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info)));
        out->holding = false;
    }
    return GST_PAD_PROBE_OK;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

DWORD position_of(Stream& s) {
    DWORD ms = 0;
    s.position(ms);
    return ms;
}

class SlowSeek : public ::testing::TestWithParam<SlowCase> {
protected:
    void SetUp() override { gst_init(nullptr, nullptr); }

    // A ten-second tone into an output that holds its first buffer after a flush.
    std::unique_ptr<Stream> open_held(const std::shared_ptr<Output>& out) {
        GstElement* pipeline = gst_pipeline_new(nullptr);
        GstElement* tone = gst_parse_bin_from_description("audiotestsrc freq=440 ! audio/x-raw,rate=48000,channels=1",
                                                          TRUE, nullptr);
        GstElement* sink = gst_parse_bin_from_description("fakesink sync=true", TRUE, nullptr);
        gst_bin_add_many(GST_BIN(pipeline), tone, sink, nullptr);
        EXPECT_TRUE(gst_element_link(tone, sink));
        GstPad* pad = gst_element_get_static_pad(sink, "sink");
        gst_pad_add_probe(pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                          watch_output, new std::shared_ptr<Output>(out),
                          [](gpointer p) { delete static_cast<std::shared_ptr<Output>*>(p); });
        gst_object_unref(pad);
        std::unique_ptr<Stream> stream;
        EXPECT_EQ(orv::mm::open_pipeline_stream(GST_ELEMENT(gst_object_ref_sink(pipeline)), sink,
                                                std::make_shared<orv::mm::ChannelGain>(), 10000, stream),
                  0u);
        return stream;
    }
};

TEST_P(SlowSeek, CostsTheCallItsBoundAndGoesOnFromItsPoint) {
    auto held = std::make_shared<Output>();
    Output& out = *held;
    out.hold_ms = GetParam().hold_ms;
    std::unique_ptr<Stream> stream = open_held(held);
    ASSERT_TRUE(stream);
    stream->set_time_format(MCI_FORMAT_MILLISECONDS);
    const Mode mode = GetParam().playing ? Mode::Playing : Mode::Stopped;
    if (GetParam().playing) {
        ASSERT_EQ(stream->play(), 0u);
        ASSERT_TRUE(eventually([&] { return position_of(*stream) >= 200; }, 5000));
    }

    const auto sent = std::chrono::steady_clock::now();
    EXPECT_EQ(stream->seek(3000), 0u);
    EXPECT_LT(seconds_since(sent), 0.45) << "the call waited for the seek to be done";
    EXPECT_TRUE(out.holding) << "the seek was done within the call";
    EXPECT_EQ(position_of(*stream), 3000u) << "the position while the seek goes on";
    EXPECT_EQ(stream->mode(), mode);
    EXPECT_EQ(stream->fault(), 0u);

    if (GetParam().done) {
        ASSERT_TRUE(eventually([&] { return out.first_after_flush >= 0; }, 5000));
        EXPECT_EQ(out.first_after_flush, gint64(3 * GST_SECOND)) << "the sound after the seek";
        EXPECT_EQ(stream->fault(), 0u);
        if (!GetParam().playing) {
            EXPECT_NEAR(double(position_of(*stream)), 3000.0, 20.0);
            EXPECT_EQ(stream->play(), 0u);
        }
        EXPECT_TRUE(eventually([&] { return position_of(*stream) >= 3300; }, 5000)) << "does not play on";
        EXPECT_EQ(stream->mode(), Mode::Playing);
        EXPECT_EQ(stream->fault(), 0u);
    } else {
        EXPECT_TRUE(eventually([&] { return stream->fault() == MCIERR_HARDWARE; }, 5000));
        EXPECT_EQ(stream->mode(), Mode::Stopped);
        EXPECT_EQ(stream->play(), MCIERR_HARDWARE);
    }
    stream.reset();
    // The pipeline gone before the next test.
    EXPECT_TRUE(eventually([&] { return !out.holding && orv::mm::pipelines_still_stopping() == 0; }, 10000));
}

INSTANTIATE_TEST_SUITE_P(Holds, SlowSeek, ::testing::ValuesIn(kSlowCases), CaseName());

}  // namespace
