/*
 * Draws lines with MoveToEx and LineTo on the small canvas and reads the pixels back. The current
 * position links the calls: MoveToEx sets it, LineTo starts from it and leaves it at its end
 * point, so each test depends on the order of its calls. The end point itself stays undrawn, which
 * is why the pixel counts equal the number of steps. The later tests cover the selected pen, a
 * shifted origin, clipping and handles that aren't live DCs.
 */
#include <cmath>
#include <cstdlib>

#include "tests/platform/gdi_canvas.h"
#include "tests/support/case_name.h"

namespace orv::gdi::testing {
namespace {

using Lines = Canvas;

struct LineCase {
    const char* name;
    POINT from, to;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Canvas already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LineEnds : public Canvas, public ::testing::WithParamInterface<LineCase> {};

// Every pixel of the line but its end point, one per step of the major axis,
// each within half a pixel of the ideal line.
TEST_P(LineEnds, DrawsUpToButNotIncludingTheEndPoint) {
    const LineCase& c = GetParam();
    MoveToEx(dc, int(c.from.x), int(c.from.y), nullptr);
    ASSERT_TRUE(LineTo(dc, int(c.to.x), int(c.to.y)));
    const long dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
    // The longer axis gives one pixel per step: from (1,1) to (30,8) the differences are 29 and 7,
    // so 29 pixels are expected.
    const long steps = std::max(std::labs(dx), std::labs(dy));
    EXPECT_EQ(count_not_blank(), steps);
    EXPECT_TRUE(blank(int(c.to.x), int(c.to.y)));
    // With no steps the start is also the end point and has to stay blank.
    if (steps > 0) {
        EXPECT_EQ(at(int(c.from.x), int(c.from.y)), RGB(0, 0, 0));
    }
    for (long i = 0; i < steps; ++i) {
        const double x = c.from.x + double(dx) * double(i) / double(steps);
        const double y = c.from.y + double(dy) * double(i) / double(steps);
        const int px = int(std::lround(x)), py = int(std::lround(y));
        // An ideal point exactly halfway between two pixels may go to either. On the line from
        // (20,25) to (15,3), step 11 lies at (17.5, 14): lround gives 18, and 17 is accepted too.
        // The small tolerance absorbs floating-point error.
        const bool near = !blank(px, py) || (std::abs(x - std::floor(x) - 0.5) < 1e-9 && !blank(px - 1, py)) ||
                          (std::abs(y - std::floor(y) - 0.5) < 1e-9 && !blank(px, py - 1));
        EXPECT_TRUE(near) << "step " << i;
    }
    POINT pos{};
    // The old position is only reported by moving away from it, so this comes last.
    MoveToEx(dc, 0, 0, &pos);
    EXPECT_EQ(pos.x, c.to.x);
    EXPECT_EQ(pos.y, c.to.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         ::testing::Values(LineCase{"right", {2, 5}, {9, 5}}, LineCase{"left", {9, 5}, {2, 5}},
                                           LineCase{"down", {3, 1}, {3, 20}}, LineCase{"up", {3, 20}, {3, 1}},
                                           LineCase{"diagonal", {0, 0}, {6, 6}},
                                           LineCase{"anti_diagonal", {10, 2}, {4, 8}},
                                           LineCase{"shallow", {1, 1}, {30, 8}},
                                           LineCase{"steep_back", {20, 25}, {15, 3}},
                                           LineCase{"empty", {7, 7}, {7, 7}}),
                         orv::testing::CaseName());

TEST_F(Lines, CornerOfTwoLinesIsDrawnByTheSecond) {
    MoveToEx(dc, 1, 8, nullptr);
    LineTo(dc, 1, 2);
    // The first line leaves out its end (1,2), and the second starts there and fills it in.
    // Without that start pixel the corner would have a hole.
    LineTo(dc, 9, 2);
    for (int y = 2; y <= 8; ++y)
        EXPECT_EQ(at(1, y), RGB(0, 0, 0)) << y;
    for (int x = 1; x <= 8; ++x)
        EXPECT_EQ(at(x, 2), RGB(0, 0, 0)) << x;
    EXPECT_TRUE(blank(9, 2));
    EXPECT_TRUE(blank(1, 1));
}

TEST_F(Lines, MoveToExReportsThePreviousPosition) {
    // Starts at -1 so that the expected 0 must have been written by the call.
    POINT old{-1, -1};
    ASSERT_TRUE(MoveToEx(dc, 5, 6, &old));
    EXPECT_EQ(old.x, 0);
    EXPECT_EQ(old.y, 0);
    ASSERT_TRUE(MoveToEx(dc, 1, 2, &old));
    EXPECT_EQ(old.x, 5);
    EXPECT_EQ(old.y, 6);
    EXPECT_EQ(count_not_blank(), 0);
}

TEST_F(Lines, DrawsInThePenColourAndNothingWithTheNullPen) {
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
    SelectObject(dc, grey);
    MoveToEx(dc, 0, 3, nullptr);
    LineTo(dc, 4, 3);
    EXPECT_EQ(at(2, 3), RGB(80, 80, 80));

    SelectObject(dc, GetStockObject(NULL_PEN));
    // Nothing is drawn, so the count stays at the 4 grey pixels, but the position still moves to
    // the end point.
    LineTo(dc, 4, 20);
    EXPECT_EQ(count_not_blank(), 4);
    POINT pos{};
    MoveToEx(dc, 0, 0, &pos);
    EXPECT_EQ(pos.y, 20);
    DeleteObject(grey);
}

TEST_F(Lines, FollowsTheOriginAndStaysInsideTheSurface) {
    // A second DC on the same surface with its origin at (10,5): its pixels 0 to 2 land on 10 to
    // 12 in row 5.
    HDC shifted = create_dc(surface, {10, 5}, Region({0, 0, kWidth, kHeight}));
    MoveToEx(shifted, 0, 0, nullptr);
    LineTo(shifted, 3, 0);
    EXPECT_EQ(at(10, 5), RGB(0, 0, 0));
    EXPECT_EQ(at(12, 5), RGB(0, 0, 0));
    EXPECT_TRUE(blank(13, 5));
    EXPECT_TRUE(blank(0, 0));

    // Far-away coordinates are clipped, not walked.
    MoveToEx(shifted, -2000000000, 1, nullptr);
    // The ends are 4,000,000,000 apart, more than a 32-bit signed integer holds. Row 1 plus the
    // origin's 5 is surface row 6, which must be filled from edge to edge.
    LineTo(shifted, 2000000000, 1);
    MoveToEx(shifted, -2000000000, -2000000000, nullptr);
    LineTo(shifted, 2000000000, 2000000000);
    EXPECT_EQ(at(0, 6), RGB(0, 0, 0));
    EXPECT_EQ(at(kWidth - 1, 6), RGB(0, 0, 0));
    destroy_dc(shifted);
}

TEST_F(Lines, BadDcFails) {
    EXPECT_FALSE(MoveToEx(nullptr, 1, 1, nullptr));
    // The address is valid memory but not a DC, so a null check alone would not catch it.
    EXPECT_FALSE(LineTo(reinterpret_cast<HDC>(&surface), 1, 1));
    HDC gone = create_dc(surface, {0, 0}, Region({0, 0, 5, 5}));
    destroy_dc(gone);
    EXPECT_FALSE(is_dc(gone));
    EXPECT_FALSE(LineTo(gone, 3, 3));
}

}  // namespace
}  // namespace orv::gdi::testing
