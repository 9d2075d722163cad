/*
 * Checks how a DC holds its pen, brush, font and colours, and how those objects are created,
 * selected and deleted. Most setters are tested through their return value, the previous setting,
 * so the order of calls carries the state from one check to the next. Objects made by a test
 * belong to it and are deleted by it, while stock objects and system colour brushes are shared and
 * refuse deletion. Drawing is used where a return value can't show which object is in effect.
 */
#include <cstring>

#include "tests/platform/gdi_canvas.h"

namespace orv::gdi::testing {
namespace {

using Objects = Canvas;

TEST_F(Objects, DcDefaults) {
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    // There is no separate query here: setting OPAQUE returns the old mode and so reveals the
    // default.
    EXPECT_EQ(SetBkMode(dc, OPAQUE), OPAQUE);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(7, 8, 9));
    // An unknown mode is rejected with 0, which is not a valid mode.
    EXPECT_EQ(SetBkMode(dc, 99), 0);
}

TEST_F(Objects, SelectObjectReturnsWhatItReplacedByKind) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    LOGFONTA lf{};
    lf.lfHeight = 14;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    ASSERT_TRUE(pen && brush && font);

    // Pen, brush and font have separate places in the DC, so these first selections reveal the
    // three defaults. Each later one returns the object selected before it of the same kind,
    // whatever was selected in between.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetSysColorBrush(COLOR_BTNFACE)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)), font);
    // By now stock objects and a system brush have taken their places, so none of the three is
    // still selected. The casts give the list a single element type.
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font)})
        EXPECT_TRUE(DeleteObject(h));
}

TEST_F(Objects, BadHandlesFailWithoutChangingTheDc) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
    EXPECT_TRUE(DeleteObject(pen));
    // A handle is good for one deletion; after it, both deleting and selecting fail.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(uintptr_t(0xDEADBEEF))), nullptr);
    EXPECT_EQ(SelectObject(dc, &surface), nullptr);
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(&surface), GetStockObject(BLACK_PEN)), nullptr);
    // The default black pen comes back, which proves that none of the failed selections above
    // replaced it.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));

    EXPECT_EQ(GetTextColor(nullptr), CLR_INVALID);
    EXPECT_EQ(SetBkColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
}

TEST_F(Objects, StockObjectsAreNeverDeleted) {
    for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
                  SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        HGDIOBJ h = GetStockObject(i);
        ASSERT_NE(h, nullptr) << i;
        EXPECT_FALSE(DeleteObject(h)) << i;
        // The refused deletion must leave the same handle in place for later callers.
        EXPECT_EQ(GetStockObject(i), h);
    }
    EXPECT_FALSE(DeleteObject(GetSysColorBrush(COLOR_WINDOW)));
    EXPECT_FALSE(DeleteObject(nullptr));
    for (int i : {-1, 3, 9, 100, 0xFF00, 1 << 30})
        EXPECT_EQ(GetStockObject(i), nullptr) << i;
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(1000), nullptr);
}

TEST_F(Objects, DeletedWhileSelectedKeepsDrawing) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    // Deletion succeeds at once, but the DC keeps what it needs to draw: the outline at (0,0) is
    // still grey and the inside at (1,1) green. Selecting another pen even returns the old handle,
    // though it has been deleted.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    Rectangle(dc, 0, 0, 4, 4);
    EXPECT_EQ(at(0, 0), RGB(80, 80, 80));
    EXPECT_EQ(at(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
}

TEST_F(Objects, CreationRejectsWhatItCannotDraw) {
    EXPECT_EQ(CreatePen(3, 1, 0), nullptr);
    EXPECT_EQ(CreatePen(PS_SOLID, -1, 0), nullptr);
    EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
    const LOGBRUSH hatched{2, 0, 0};
    EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);

    // A wide pen draws one pixel wide.
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(dc, wide);
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 10, 5);
    // The line covers x 0 to 9 in row 5. Three pixels of width would have coloured rows 4 and 6 as
    // well.
    EXPECT_EQ(count_not_blank(), 10);

    // A null brush is a real object, unlike a failed creation. FillRect succeeds with it but
    // ignores its red, so the count stays at 10.
    const LOGBRUSH hollow{BS_NULL, RGB(255, 0, 0), 0};
    HBRUSH none = CreateBrushIndirect(&hollow);
    ASSERT_NE(none, nullptr);
    const RECT r{0, 0, 10, 10};
    EXPECT_EQ(FillRect(dc, &r, none), 1);
    EXPECT_EQ(count_not_blank(), 10);
    // Puts the default pen back first, so that the wide one is no longer selected when it is
    // deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    DeleteObject(none);
}

// System colours need no DC, so this is a plain test without the canvas.
TEST(SysColors, ClassicThreeDimensionalScheme) {
    const struct {
        int index;
        COLORREF color;
    } cases[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},   {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},   {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},      {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},  {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_MENU, RGB(192, 192, 192)},
        {COLOR_MENUTEXT, RGB(0, 0, 0)},        {COLOR_SCROLLBAR, RGB(192, 192, 192)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    // A bad index gives 0, the same value as black, so a caller can't tell it from a real colour
    // such as COLOR_BTNTEXT.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(5000), 0u);
}

}  // namespace
}  // namespace orv::gdi::testing
