/*
 * Surface sizing and PNG output are tested here. Saved files are read back with libpng's
 * simplified API rather than with project code, so the writer is checked by an independent reader.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/gdi/surface.h"

namespace orv::gdi {
namespace {

// On failure the result is empty and width and height keep the caller's values.
std::vector<uint32_t> read_png(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // Bytes in the order B, G, R, A match a 0xAARRGGBB word in little-endian memory.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

TEST(Surface, ResizeFillsAndBoundsTheSize) {
    Surface s(3, 2, 0xFF112233);
    EXPECT_EQ(s.at(2, 1), 0xFF112233u);
    // A negative size becomes zero, and a huge one is capped before memory is taken for it.
    s.resize(-5, 4);
    EXPECT_EQ(s.width(), 0);
    EXPECT_EQ(s.height(), 4);
    s.resize(1 << 30, 1);
    EXPECT_LE(s.width(), 16384);
}

TEST(Surface, PngRoundTrip) {
    Surface s(7, 5, 0xFF000000u);
    // Every pixel gets its own colour, so swapped axes or channels show up. The largest values, 6
    // * 30 = 180 and 4 * 50 = 200, still fit a byte.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            s.set(x, y, 0xFF000000u | uint32_t(x * 30) << 16 | uint32_t(y * 50) << 8 | uint32_t(x + y));
    const std::string path = ::testing::TempDir() + "gdi_round_trip.png";
    ASSERT_TRUE(s.save_png(path));
    int w = 0, h = 0;
    const auto pixels = read_png(path, w, h);
    ASSERT_EQ(w, 7);
    ASSERT_EQ(h, 5);
    EXPECT_EQ(pixels, std::vector<uint32_t>(s.data(), s.data() + 35));
    std::remove(path.c_str());
}

TEST(Surface, FailedSaveLeavesNothing) {
    const std::string dir = ::testing::TempDir() + "gdi_no_such_dir/";
    EXPECT_FALSE(Surface(2, 2).save_png(dir + "x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir));
    const std::string empty = ::testing::TempDir() + "gdi_empty.png";
    EXPECT_FALSE(Surface().save_png(empty));
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_FALSE(Surface(2, 2).save_png(""));
}

}  // namespace
}  // namespace orv::gdi
