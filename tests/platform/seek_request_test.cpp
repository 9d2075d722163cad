// The seek waiting for the window: requests that come before it is taken
// add up into one, an offset moving on from what waits, a point replacing it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/bus/seek_request.h"
#include "tests/support/case_name.h"

namespace {

// One request to the waiting seek: an offset through by() when relative is set, otherwise a point
// through to(). Times go in as microseconds and come out of take() as milliseconds.
struct Ask {
    bool relative;
    DWORD item;
    int64_t us;
    bool tells;  // whether the window is to be told
};

struct Case {
    const char* name;
    std::vector<Ask> asks;
    std::optional<MEDIACONTROLSEEK> taken;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WaitingSeeks : public ::testing::TestWithParam<Case> {};

TEST_P(WaitingSeeks, AddUpUntilTaken) {
    orv::bus::SeekRequest request;
    // The asks run in order on one object. The window is to be told only by the ask that finds
    // nothing waiting; later ones change the waiting seek silently.
    for (const Ask& a : GetParam().asks)
        EXPECT_EQ(a.relative ? request.by(a.item, a.us) : request.to(a.item, a.us), a.tells) << a.us;
    std::optional<MEDIACONTROLSEEK> taken = request.take();
    // This has to be an ASSERT, because the expected value is dereferenced below whenever a seek
    // was taken.
    ASSERT_EQ(taken.has_value(), GetParam().taken.has_value());
    if (taken) {
        EXPECT_EQ(taken->dwItem, GetParam().taken->dwItem);
        EXPECT_EQ(taken->fRelative, GetParam().taken->fRelative);
        EXPECT_EQ(taken->lTo, GetParam().taken->lTo);
    }
    EXPECT_FALSE(request.take().has_value()) << "taken once";
}

constexpr int64_t kFar = 0x7FFFFFFF;  // milliseconds

// Sums are made before the cut to milliseconds: 5000000 - 7000000 gives -2000. The cut goes
// towards zero, so -1999 becomes -1 and not -2. An offset may stay negative, but a point moved
// back past the start, 4000000 - 9000000, stops at 0. Bounds are the same size both ways, kFar and
// -kFar.
INSTANTIATE_TEST_SUITE_P(
    Rows, WaitingSeeks,
    ::testing::Values(
        Case{"Nothing", {}, std::nullopt},
        Case{"Offset", {{true, 3, 5000000, true}}, MEDIACONTROLSEEK{3, TRUE, 5000}},
        Case{"MicrosecondsCutToMilliseconds", {{true, 3, -1999, true}}, MEDIACONTROLSEEK{3, TRUE, -1}},
        Case{"OffsetsAddUp", {{true, 3, 5000000, true}, {true, 3, -7000000, false}}, MEDIACONTROLSEEK{3, TRUE, -2000}},
        Case{"OffsetFromAPoint", {{false, 3, 4000000, true}, {true, 3, 1500000, false}},
             MEDIACONTROLSEEK{3, FALSE, 5500}},
        Case{"OffsetFromAPointStopsAtTheStart", {{false, 3, 4000000, true}, {true, 3, -9000000, false}},
             MEDIACONTROLSEEK{3, FALSE, 0}},
        Case{"PointReplacesAnOffset", {{true, 3, 4000000, true}, {false, 3, 1000000, false}},
             MEDIACONTROLSEEK{3, FALSE, 1000}},
        Case{"AnotherItemReplaces", {{true, 3, 4000000, true}, {true, 4, 1000000, false}},
             MEDIACONTROLSEEK{4, TRUE, 1000}},
        Case{"FarOffsetsAreBounded",
             {{true, 3, INT64_MAX, true}, {true, 3, INT64_MAX, false}}, MEDIACONTROLSEEK{3, TRUE, kFar}},
        Case{"FarBackIsBounded", {{true, 3, INT64_MIN, true}}, MEDIACONTROLSEEK{3, TRUE, -kFar}}),
    orv::testing::CaseName());

TEST(SeekRequest, AfterATakeTheWindowIsToldAgain) {
    orv::bus::SeekRequest request;
    EXPECT_TRUE(request.by(1, 1000000));
    ASSERT_TRUE(request.take().has_value());
    EXPECT_TRUE(request.to(1, 2000000));
    // A point already waits, so the offset adds to it without telling the window again: 2000000 +
    // 1000000 is taken as 3000 ms.
    EXPECT_FALSE(request.by(1, 1000000));
    EXPECT_EQ(request.take()->lTo, 3000);
}

}  // namespace
