#include <gtest/gtest.h>

#include "platform/gdi/resample.h"

namespace orv::gdi::testing {
namespace {

// An image with every kind of pixel: opaque, part transparent, transparent
// with colour left in it.
Surface varied(int width, int height) {
    Surface s(width, height, 0);
    uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const uint32_t rgb = state >> 8;
            const uint32_t alpha = (state >> 4) % 3 == 0 ? 0xFF : (state >> 4) % 3 == 1 ? (state & 0xFF) : 0;
            s.set(x, y, alpha << 24 | rgb);
        }
    return s;
}

struct Size {
    int from, to;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.from << " to " << s.to; }

class Resampled : public ::testing::TestWithParam<Size> {};

// Whole fractions and multiples are made another way, to the same pixels.
TEST_P(Resampled, GivesWhatTheAreaMeanGives) {
    const Size size = GetParam();
    const Surface source = varied(size.from, size.from);
    const Surface fast = resampled(source, size.to, size.to);
    const Surface general = area_resampled(source, size.to, size.to);
    ASSERT_EQ(fast.width(), size.to);
    ASSERT_EQ(fast.height(), size.to);
    for (int y = 0; y < size.to; ++y)
        for (int x = 0; x < size.to; ++x)
            ASSERT_EQ(fast.at(x, y), general.at(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resampled,
                         ::testing::Values(Size{32, 16}, Size{32, 8}, Size{30, 10}, Size{32, 1}, Size{32, 32},
                                           Size{32, 64}, Size{16, 64}, Size{32, 24}, Size{32, 48}, Size{10, 30}));

TEST(Resample, AveragesByAlphaAndLeavesNoColourInTransparentPixels) {
    Surface source(2, 2, 0);
    source.set(0, 0, 0xFFFF0000u);  // opaque red
    source.set(1, 0, 0x800000FFu);  // half blue
    source.set(0, 1, 0x0000FF00u);  // transparent green counts for nothing
    source.set(1, 1, 0xFFFF0000u);
    // alpha (255 + 128 + 255) / 4 = 159.5 -> 160; red 255 * 510 / 638 = 203.8 -> 204; blue 255 * 128 / 638 -> 51
    EXPECT_EQ(resampled(source, 1, 1).at(0, 0), 0xA0CC0033u);
    const Surface twice = resampled(source, 4, 4);
    EXPECT_EQ(twice.at(3, 0), 0x800000FFu);
    EXPECT_EQ(twice.at(0, 3), 0u);
}

}  // namespace
}  // namespace orv::gdi::testing
