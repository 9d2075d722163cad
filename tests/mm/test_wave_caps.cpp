// The GStreamer type a wave file's sound is given, from our check's reading.
#include <gtest/gtest.h>

#include <gst/audio/audio.h>

#include "platform/modules/gst/wave_caps.h"
#include "tests/support/case_name.h"

namespace {

// Checks which speaker positions wave_data_caps writes into the caps. Each row pairs a channel
// count and a wave file's speaker mask with the mask wanted, and the test reads "channel-mask"
// back from the first structure. The caps returned belong to the test, which unrefs them.
struct MaskCase {
    const char* name;
    uint16_t channels;
    uint32_t wave_mask;
    uint64_t caps_mask;  // 0: GStreamer's default for the channel count
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class WaveChannelMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(WaveChannelMask, SpeakersAsTheFileNamesThem) {
    gst_init(nullptr, nullptr);
    const MaskCase& c = GetParam();
    orv::mm::WaveData data{1, c.channels, 48000, uint16_t(2 * c.channels), 16, c.wave_mask, 44, 4800};
    GstCaps* caps = orv::mm::wave_data_caps(data);
    ASSERT_TRUE(caps);
    guint64 mask = 0;
    EXPECT_TRUE(gst_structure_get(gst_caps_get_structure(caps, 0), "channel-mask", GST_TYPE_BITMASK, &mask, nullptr));
    EXPECT_EQ(mask, c.caps_mask ? c.caps_mask : gst_audio_channel_get_fallback_mask(c.channels));
    gst_caps_unref(caps);
}

// A wave mask has its side speakers at bits 9 and 10, one below these, so 0x60F has to come out as
// 0xC0F.
constexpr uint64_t kFL = 1 << 0, kFR = 1 << 1, kFC = 1 << 2, kLFE = 1 << 3, kBL = 1 << 4, kBR = 1 << 5;
constexpr uint64_t kSL = 1 << 10, kSR = 1 << 11;  // GStreamer's bits

// The last rows take the default: 0x3 names two speakers for three channels, and 0x1803 names four
// for four but uses bits 11 and 12.
INSTANTIATE_TEST_SUITE_P(
    , WaveChannelMask,
    ::testing::Values(MaskCase{"stereo", 2, 0x3, kFL | kFR},
                      MaskCase{"two_one", 3, 0x0B, kFL | kFR | kLFE},
                      MaskCase{"five_one_back", 6, 0x3F, kFL | kFR | kFC | kLFE | kBL | kBR},
                      MaskCase{"five_one_side", 6, 0x60F, kFL | kFR | kFC | kLFE | kSL | kSR},
                      MaskCase{"seven_one", 8, 0x63F, kFL | kFR | kFC | kLFE | kBL | kBR | kSL | kSR},
                      MaskCase{"no_mask", 6, 0, 0},
                      MaskCase{"mask_of_another_count", 3, 0x3, 0},
                      MaskCase{"top_speakers", 4, 0x1803, 0}),
    orv::testing::CaseName());

}  // namespace
