/*
 * Region's set operations (add, subtract, intersect, offset) are compared with a plain model that
 * asks of single pixels whether they should be in or out. The parameterised union and subtraction
 * tests build a region from rectangles, read it back pixel by pixel over a 20 by 20 window, and
 * then check its area and that its rectangles do not overlap. The remaining tests work through
 * small fixed examples. Rectangles are half-open throughout: left and top belong to them, right
 * and bottom do not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/region.h"
#include "tests/support/case_name.h"

using orv::gdi::Region;

namespace {

// Every pixel of the 0..20 square, inside or outside the region.
std::vector<bool> pixels_of(const Region& r) {
    // Row by row, the same order as pixels_of_rects, so that the two vectors can be compared
    // element by element.
    std::vector<bool> out;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            out.push_back(r.contains(x, y));
    return out;
}

std::vector<bool> pixels_of_rects(const std::vector<RECT>& rects) {
    std::vector<bool> out;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // A pixel is in the union as soon as one rectangle holds it, so overlaps and repeated
            // rectangles make no difference to the model.
            bool in = false;
            for (const RECT& r : rects)
                in = in || orv::gdi::rect_contains(r, x, y);
            out.push_back(in);
        }
    return out;
}

// Compares each pair once; j starts after i because a non-empty rectangle always intersects
// itself. Rectangles that merely share an edge have an empty intersection and pass.
bool disjoint(const Region& r) {
    const auto& rects = r.rects();
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (!orv::gdi::rect_empty(orv::gdi::rect_intersect(rects[i], rects[j])))
                return false;
    return true;
}

// The coordinates of a case should stay within 0..20, since the pixel comparison looks no further.
// The area counts shared pixels once, and the bounds are the smallest rectangle around all
// non-empty additions.
struct UnionCase {
    const char* name;
    std::vector<RECT> added;
    long area;
    RECT bounds;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const UnionCase& c, std::ostream* os) { *os << c.name; }

class RegionUnion : public ::testing::TestWithParam<UnionCase> {};

TEST_P(RegionUnion, CoversExactlyTheAddedPixels) {
    const UnionCase& c = GetParam();
    Region r;
    for (const RECT& rect : c.added)
        r.add(rect);
    EXPECT_EQ(pixels_of(r), pixels_of_rects(c.added));
    EXPECT_EQ(r.area(), c.area);
    EXPECT_TRUE(disjoint(r));
    // Compared side by side, so that a failure tells which edge is wrong.
    const RECT b = r.bounds();
    EXPECT_EQ(b.left, c.bounds.left);
    EXPECT_EQ(b.top, c.bounds.top);
    EXPECT_EQ(b.right, c.bounds.right);
    EXPECT_EQ(b.bottom, c.bounds.bottom);
}

// In "overlapping", two 4 by 4 squares share 2 by 2 pixels: 16 + 16 - 4 = 28. In "cross", two bars
// of 20 share 4: 36. The second rectangle of "empty_rects_ignored" has its right edge left of its
// left one and must count as empty, leaving the bounds at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionUnion,
    ::testing::Values(UnionCase{"empty", {}, 0, {0, 0, 0, 0}},
                      UnionCase{"empty_rects_ignored", {{5, 5, 5, 9}, {3, 4, 2, 8}}, 0, {0, 0, 0, 0}},
                      UnionCase{"one", {{1, 2, 4, 6}}, 12, {1, 2, 4, 6}},
                      UnionCase{"apart", {{0, 0, 2, 2}, {10, 10, 13, 12}}, 10, {0, 0, 13, 12}},
                      UnionCase{"overlapping", {{0, 0, 4, 4}, {2, 2, 6, 6}}, 28, {0, 0, 6, 6}},
                      UnionCase{"same_twice", {{3, 3, 7, 7}, {3, 3, 7, 7}}, 16, {3, 3, 7, 7}},
                      UnionCase{"contained", {{0, 0, 10, 10}, {2, 2, 4, 4}}, 100, {0, 0, 10, 10}},
                      UnionCase{"containing", {{2, 2, 4, 4}, {0, 0, 10, 10}}, 100, {0, 0, 10, 10}},
                      UnionCase{"cross", {{4, 0, 6, 10}, {0, 4, 10, 6}}, 36, {0, 0, 10, 10}},
                      UnionCase{"touching", {{0, 0, 5, 5}, {5, 0, 10, 5}}, 50, {0, 0, 10, 5}}),
    orv::testing::CaseName());

struct SubtractCase {
    const char* name;
    RECT base;
    RECT removed;
    long area;
};
void PrintTo(const SubtractCase& c, std::ostream* os) { *os << c.name; }

class RegionSubtract : public ::testing::TestWithParam<SubtractCase> {};

// A pixel must remain exactly when the base holds it and the removed rectangle does not.
TEST_P(RegionSubtract, LeavesTheRest) {
    const SubtractCase& c = GetParam();
    Region r(c.base);
    r.subtract(c.removed);
    EXPECT_EQ(r.area(), c.area);
    EXPECT_TRUE(disjoint(r));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(r.contains(x, y),
                      orv::gdi::rect_contains(c.base, x, y) && !orv::gdi::rect_contains(c.removed, x, y))
                << x << "," << y;
}

// The removed rectangle may reach past the base, and only the shared part counts: "corner" loses 2
// by 2 pixels, 100 - 4 = 96, and "band" loses a strip of 10 by 2 that cuts the base in two, 100 -
// 20 = 80.
INSTANTIATE_TEST_SUITE_P(Cases, RegionSubtract,
                         ::testing::Values(SubtractCase{"hole", {0, 0, 10, 10}, {3, 3, 6, 6}, 91},
                                           SubtractCase{"all", {2, 2, 8, 8}, {0, 0, 10, 10}, 0},
                                           SubtractCase{"outside", {0, 0, 4, 4}, {6, 6, 9, 9}, 16},
                                           SubtractCase{"left_half", {0, 0, 10, 4}, {0, 0, 5, 4}, 20},
                                           SubtractCase{"corner", {0, 0, 10, 10}, {8, 8, 15, 15}, 96},
                                           SubtractCase{"band", {0, 0, 10, 10}, {-5, 4, 15, 6}, 80}),
                         orv::testing::CaseName());

TEST(Region, IntersectKeepsOnlyTheCommonPart) {
    Region r;
    r.add({0, 0, 4, 4});
    r.add({10, 0, 14, 4});
    // Each square keeps a 2 by 2 piece, x 2..3 and x 10..11 on rows 1 and 2, which makes 8 pixels.
    // The gap between them must stay outside.
    r.intersect({2, 1, 12, 3});
    EXPECT_EQ(r.area(), 8);
    EXPECT_TRUE(r.contains(3, 1));
    EXPECT_TRUE(r.contains(10, 2));
    EXPECT_FALSE(r.contains(5, 2));
    EXPECT_FALSE(r.contains(1, 2));
    // Lies wholly in the gap between the two pieces, so nothing is left.
    r.intersect({5, 0, 9, 4});
    EXPECT_TRUE(r.empty());
}

TEST(Region, OffsetMovesEveryRectangle) {
    Region r;
    r.add({0, 0, 2, 2});
    r.add({5, 5, 6, 6});
    // The squares move to {10, -5, 12, -3} and {15, 0, 16, 1}; negative coordinates are valid in a
    // region.
    r.offset(10, -5);
    EXPECT_TRUE(r.contains(10, -5));
    EXPECT_TRUE(r.contains(15, 0));
    EXPECT_FALSE(r.contains(0, 0));
    EXPECT_EQ(r.area(), 5);
}

TEST(Region, AddRegionIsTheUnionOfBoth) {
    Region a({0, 0, 4, 4});
    Region b({2, 0, 8, 2});
    b.add({20, 20, 21, 21});
    a.add(b);
    // Of the 12 pixels in b's first rectangle, 4 already lie in a, so it adds 8; the far pixel
    // adds 1.
    EXPECT_EQ(a.area(), 16 + 8 + 1);
    EXPECT_TRUE(disjoint(a));
}

TEST(Region, RectHelpers) {
    // Zero width is empty, and so is a bottom edge above the top one.
    EXPECT_TRUE(orv::gdi::rect_empty({3, 0, 3, 5}));
    EXPECT_TRUE(orv::gdi::rect_empty({0, 5, 3, 4}));
    const RECT none = orv::gdi::rect_intersect({0, 0, 2, 2}, {5, 5, 6, 6});
    EXPECT_TRUE(orv::gdi::rect_empty(none));
    EXPECT_TRUE(orv::gdi::rect_contains({0, 0, 2, 2}, 1, 1));
    // x = 2 is the right edge, which is already outside.
    EXPECT_FALSE(orv::gdi::rect_contains({0, 0, 2, 2}, 2, 1));
}

}  // namespace
