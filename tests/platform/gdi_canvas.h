// A DC over a small surface in memory, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "platform/platform.h"

namespace orv::gdi::testing {

class Canvas : public ::testing::Test {
protected:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;
    static constexpr uint32_t kBlank = 0xFF102030;
    static constexpr COLORREF kBlankColor = colorref_from_pixel(kBlank);

    // The clip region covers the whole surface and the origin is its corner, so DC and surface
    // coordinates agree.
    void SetUp() override { dc = create_dc(surface, {0, 0}, Region({0, 0, kWidth, kHeight})); }
    void TearDown() override { destroy_dc(dc); }

    COLORREF at(int x, int y) const { return colorref_from_pixel(surface.at(x, y)); }
    // Compares the whole stored pixel, so drawing in exactly the blank colour would go unnoticed.
    bool blank(int x, int y) const { return surface.at(x, y) == kBlank; }
    int count_not_blank() const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += blank(x, y) ? 0 : 1;
        return n;
    }

    // The DC draws into this surface, so TearDown destroys the DC while the surface still exists.
    Surface surface{kWidth, kHeight, kBlank};
    HDC dc = nullptr;
};

}  // namespace orv::gdi::testing
