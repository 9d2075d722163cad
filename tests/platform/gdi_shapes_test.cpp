/*
 * Rectangle, FillRect, GetPixel and the internal fill_rect are checked by drawing on a small
 * surface and reading single pixels back. The Canvas fixture supplies the device context, the
 * surface and the helpers that compare a pixel with the blank colour. Many tests also count the
 * changed pixels, which catches drawing outside the expected place as well as missing drawing. The
 * last tests make further contexts on the same surface, with their own origin and clip.
 */
#include "tests/platform/gdi_canvas.h"

namespace orv::gdi::testing {
namespace {

using Shapes = Canvas;

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST_F(Shapes, RectangleOutlineLiesOnTheInnerEdges) {
    HPEN pen = CreatePen(PS_SOLID, 1, kGreen);
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    ASSERT_TRUE(Rectangle(dc, 2, 3, 8, 7));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The right and bottom coordinates are excluded, so the outline's far edges lie at x =
            // 7 and y = 6.
            const bool inside = x >= 2 && x < 8 && y >= 3 && y < 7;
            const bool edge = inside && (x == 2 || x == 7 || y == 3 || y == 6);
            const COLORREF want = !inside ? kBlankColor : edge ? kGreen : kRed;
            EXPECT_EQ(at(x, y), want) << x << "," << y;
        }
    // Pen and brush must be out of the context before they are deleted; GDI objects are not to be
    // deleted while selected.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(Shapes, RectangleDefaultsToBlackOutlineOnWhite) {
    // The swapped corners give the same rectangle as 2, 3, 8, 7: the last pixel is (7, 6), and
    // column 8 stays blank.
    Rectangle(dc, 8, 7, 2, 3);  // corners in either order
    EXPECT_EQ(at(2, 3), RGB(0, 0, 0));
    EXPECT_EQ(at(7, 6), RGB(0, 0, 0));
    EXPECT_EQ(at(4, 5), RGB(255, 255, 255));
    EXPECT_TRUE(blank(8, 5));
}

TEST_F(Shapes, NullBrushLeavesTheInside) {
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 2, 2, 10, 10);
    EXPECT_EQ(at(2, 5), RGB(0, 0, 0));
    EXPECT_TRUE(blank(5, 5));
    // The outline of an 8 by 8 square: 64 pixels less the 6 by 6 inside is 28.
    EXPECT_EQ(count_not_blank(), 4 * 7);
}

TEST_F(Shapes, NullPenFillsOnePixelLess) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Rectangle(dc, 2, 2, 6, 5);
    EXPECT_EQ(at(2, 2), RGB(128, 128, 128));
    EXPECT_EQ(at(4, 3), RGB(128, 128, 128));
    // With a pen the shape would cover 4 by 3 pixels. Without one the fill gives up the last
    // column and row, leaving x 2..4 and y 2..3.
    EXPECT_EQ(count_not_blank(), 3 * 2);
}

TEST_F(Shapes, EmptyRectangleDrawsNothing) {
    Rectangle(dc, 5, 5, 5, 9);
    Rectangle(dc, 0, 0, 0, 0);
    EXPECT_EQ(count_not_blank(), 0);
}

TEST_F(Shapes, FillRectTakesSystemColourBrushes) {
    const RECT r{1, 1, 4, 3};
    // GDI accepts a system colour index plus one in place of a brush handle; the added one keeps
    // index 0 apart from a null handle.
    EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), 1);
    EXPECT_EQ(at(1, 1), RGB(192, 192, 192));
    EXPECT_EQ(at(3, 2), RGB(192, 192, 192));
    EXPECT_EQ(count_not_blank(), 6);

    const RECT s{10, 10, 12, 12};
    EXPECT_EQ(FillRect(dc, &s, GetSysColorBrush(COLOR_HIGHLIGHT)), 1);
    EXPECT_EQ(at(11, 11), RGB(0, 0, 128));
    // A null brush is still a valid brush: the call reports success but leaves the earlier colour.
    EXPECT_EQ(FillRect(dc, &s, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 1);
    EXPECT_EQ(at(11, 11), RGB(0, 0, 128));
}

TEST_F(Shapes, FillRectRejectsWhatIsNotABrush) {
    const RECT r{0, 0, 5, 5};
    EXPECT_EQ(FillRect(dc, &r, nullptr), 0);
    // The cast satisfies the compiler, so the kind of object has to be checked at run time.
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_PEN))), 0);
    EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(uintptr_t(0x7777))), 0);
    EXPECT_EQ(FillRect(dc, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(FillRect(nullptr, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(count_not_blank(), 0);
}

// Every call reaches past the clip on purpose. The first fill covers all clipped pixels, and the
// shapes, line and text after it must neither leave the two bands nor touch the gap at x 10..19.
TEST_F(Shapes, DrawingStaysInsideATwoRectangleClip) {
    Region clip({0, 0, 10, kHeight});
    clip.add({20, 0, 30, kHeight});
    HDC clipped = create_dc(surface, {0, 0}, clip);
    const RECT all{-100, -100, 100, 100};
    FillRect(clipped, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Rectangle(clipped, -5, -5, 50, 50);
    MoveToEx(clipped, 0, 15, nullptr);
    LineTo(clipped, kWidth, 15);
    TextOutA(clipped, 0, 2, "WWWWWWWWWWWWWWWWWWWW", 20);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(blank(x, y), !clip.contains(x, y)) << x << "," << y;
    // The point is on the surface but in the gap, so it cannot be read either.
    EXPECT_EQ(GetPixel(clipped, 15, 15), CLR_INVALID);
    destroy_dc(clipped);
}

TEST_F(Shapes, GetPixelReadsInsideTheClipOnly) {
    const RECT r{3, 4, 5, 6};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 4, 5), RGB(192, 192, 192));
    EXPECT_EQ(GetPixel(dc, 0, 0), kBlankColor);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, kWidth, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);

    // The origin moves drawing coordinates but not the clip, which is in surface coordinates.
    // Point (0, 0) reads surface pixel (3, 4); point (3, 0) means x = 6, the clip's excluded right
    // edge.
    HDC shifted = create_dc(surface, {3, 4}, Region({3, 4, 6, 7}));
    EXPECT_EQ(GetPixel(shifted, 0, 0), RGB(192, 192, 192));
    EXPECT_EQ(GetPixel(shifted, 3, 0), CLR_INVALID);
    destroy_dc(shifted);
}

TEST_F(Shapes, FillRectHelperClipsToSurfaceAndRegion) {
    Region clip({-50, -50, 5, 5});
    fill_rect(surface, clip, {-20, -20, 100, 100}, 0xFFFFFFFF);
    // Clip, rectangle and surface have only x 0..4 and y 0..4 in common, 5 by 5 pixels.
    EXPECT_EQ(count_not_blank(), 25);
}

}  // namespace
}  // namespace orv::gdi::testing
