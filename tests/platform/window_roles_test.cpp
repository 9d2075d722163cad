// What the desktop learns of each top-level window: its owner, whether it is
// a modal dialog, where it opens and its icon.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/user/placement.h"
#include "platform/user/window.h"
#include "test_program.h"
#include "tests/support/case_name.h"

using orv::testing::Harness;

namespace {

// Checks window roles and placement by starting the probe program under a harness and reading what
// each native window was told: owner, modal flag, raise count and icon. The role tests open a
// message box or the help viewer through the program's own calls. The placement tests ask for a
// position directly and compare it with worked coordinates. Window handles are looked up inside
// h.call, so the lookups run on the program's side.
constexpr UINT kOpenBox = WM_USER + 1;

// Starts the probe program; a posted kOpenBox opens a message box over its window.
void start_with_box(Harness& h) {
    probe::start(h);
    probe::program().options.handle = [](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m != kOpenBox) return false;
        MessageBoxA(w, "A text wider than the smallest window", "Box", MB_OK);
        return true;
    };
    // Posted rather than called directly: MessageBoxA returns only once the box is dismissed,
    // while PostMessageA returns at once and lets the test go on with the box open.
    h.call([] { PostMessageA(probe::program().main, kOpenBox, 0, 0); });
}

RECT outer_rect(Harness& h, HWND w) {
    return h.call([&] { return orv::user::lookup(w)->rect; });
}

orv::display::NativeWindow* native_of(Harness& h, HWND w) {
    return h.call([&] { return orv::user::lookup(w)->native; });
}

// A probe window of 300 x 200 at (x, y), owned by nobody.
HWND owner_at(Harness& h, int x, int y) {
    return h.call([&] { return CreateWindowExA(0, "probe", "Owner", WS_OVERLAPPED, x, y, 300, 200, nullptr, nullptr,
                                               nullptr, nullptr); });
}

}  // namespace

TEST(WindowRoles, MessageBoxIsAModalDialogOfItsOwnerCentredOnIt) {
    Harness h;
    start_with_box(h);
    ASSERT_EQ(h.open_boxes().size(), 1u);
    HWND box = h.open_boxes()[0].box;
    HWND main = probe::program().main;
    EXPECT_EQ(h.native(box).role.owner, native_of(h, main));
    EXPECT_TRUE(h.native(box).role.modal_dialog);
    EXPECT_EQ(h.native(main).role.owner, nullptr);
    EXPECT_FALSE(h.native(main).role.modal_dialog);
    RECT o = outer_rect(h, main), b = outer_rect(h, box);
    // Left plus right is twice the centre, so a difference of 1 is half a pixel. That is the
    // rounding left when the two widths differ by an odd number.
    EXPECT_LE(std::abs((b.left + b.right) - (o.left + o.right)), 1);
    EXPECT_LE(std::abs((b.top + b.bottom) - (o.top + o.bottom)), 1);
}

TEST(WindowRoles, PressOnTheDisabledOwnerRaisesTheBoxAndReachesNoWindow) {
    Harness h;
    start_with_box(h);
    HWND box = h.open_boxes()[0].box;
    HWND main = probe::program().main;
    // Taken before the click, since opening the box may already have raised it. Only the one
    // further raise counts.
    int raised = h.native(box).raised;
    h.click(main, 20, 20);
    EXPECT_EQ(h.native(box).raised, raised + 1);
    EXPECT_EQ(h.native(main).raised, 0);
    EXPECT_FALSE(probe::program().saw(WM_LBUTTONDOWN));
    EXPECT_EQ(h.open_boxes().size(), 1u);
}

TEST(WindowRoles, HelpViewerIsOwnedButNotADialogAndOpensBesideItsOwner) {
    Harness h;
    probe::start(h);
    HWND main = probe::program().main;
    h.call([&] { return WinHelpA(main, "none.hlp", HELP_CONTENTS, 0); });
    ASSERT_TRUE(h.help_viewer());
    HWND viewer = h.help_viewer()->window;
    EXPECT_EQ(h.native(viewer).role.owner, native_of(h, main));
    EXPECT_FALSE(h.native(viewer).role.modal_dialog);
    // Strictly right of the owner's edge, so the viewer covers no part of it.
    EXPECT_GT(outer_rect(h, viewer).left, outer_rect(h, main).right);
}

TEST(WindowRoles, EveryWindowCarriesTheProgramsIcon) {
    Harness h;
    start_with_box(h);
    const orv::gdi::Surface& icon = h.native(h.open_boxes()[0].box).icon;
    const orv::gdi::Surface& own = h.native(probe::program().main).icon;
    // Without a real width, two empty icons would compare equal and the loops below would check
    // nothing.
    ASSERT_GT(own.width(), 0);
    ASSERT_EQ(icon.width(), own.width());
    ASSERT_EQ(icon.height(), own.height());
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) EXPECT_EQ(icon.at(x, y), own.at(x, y));
}

namespace {

struct PlaceCase {
    const char* name;
    POINT owner;  // its top-left corner; 300 x 200 on a 1280 x 1024 work area
    SIZE window;
    bool centred;
    POINT expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlaceCase> {};

}  // namespace

TEST_P(Placement, OwnedWindowOpensBesideOrCentredInsideTheScreen) {
    const PlaceCase& c = GetParam();
    Harness h;
    probe::start(h);
    HWND owner = owner_at(h, int(c.owner.x), int(c.owner.y));
    ASSERT_NE(owner, nullptr);
    // Beside tries right, left, then below. An owner at 100 ends at 400, so the window opens at
    // 408. At 1000 the right side would need 1508 of 1280, so it goes left to 1000 - 8 - 200 =
    // 792. Centring gives 100 + (300 - 100) / 2 = 200. A result past the edge is pulled back, as
    // in 1024 - 150 = 874.
    POINT at = h.call([&] {
        return c.centred ? orv::user::centred_on(owner, c.window) : orv::user::beside(owner, c.window);
    });
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
}

// The gap beside the owner is 8 pixels at scale 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(PlaceCase{"roomOnTheRight", {100, 100}, {200, 150}, false, {408, 100}},
                      PlaceCase{"atTheRightEdgeGoesLeft", {1000, 100}, {200, 150}, false, {792, 100}},
                      PlaceCase{"tooWideForEitherSideGoesBelow", {10, 100}, {1000, 150}, false, {10, 308}},
                      PlaceCase{"nearTheBottomHeldUp", {100, 900}, {200, 150}, false, {408, 874}},
                      PlaceCase{"noRoomAnywhereHeldInside", {100, 100}, {1200, 1000}, false, {80, 24}},
                      PlaceCase{"centred", {100, 100}, {100, 50}, true, {200, 175}},
                      PlaceCase{"centredHeldInside", {1200, 950}, {100, 50}, true, {1180, 974}}),
    orv::testing::CaseName());

// A plain test that shares only the name: the parameterised suite above is registered as
// Cases/Placement.
TEST(Placement, SmallerWorkAreaHoldsTheBoxInside) {
    Harness h;
    // Set before the program starts, so the box is placed within the small area from the outset.
    h.set_work_area(RECT{0, 0, 360, 260});
    start_with_box(h);
    RECT b = outer_rect(h, h.open_boxes()[0].box);
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    // The right and bottom of a RECT lie one past the last pixel, so equality still fits.
    EXPECT_LE(b.right, 360);
    EXPECT_LE(b.bottom, 260);
}
