// The painted status area, pixel by pixel at 7 x 16.
#include <gtest/gtest.h>

#include "player/app/app.h"
#include "player_fixture.h"

using orv::testing::Harness;

namespace {

// The window's background, and so the colour expected wherever nothing is drawn.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(80, 80, 80);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Counts exact matches only. As with any Win32 RECT, the right and bottom edges are left out, so
// {14, 232, 98, 248} covers 84 x 16 pixels.
int CountColour(const Harness& h, HWND w, RECT r, COLORREF c) {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) n += h.color(w, int(x), int(y)) == c;
    return n;
}

// Text pixels: glyphs are smoothed, so their cores are dark rather than pure black.
int CountDark(const Harness& h, HWND w, RECT r) {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) {
            COLORREF c = h.color(w, int(x), int(y));
            // The channel sum must be below 288, an average of 96. Background grey sums to 576 and
            // stays out, but kGrey at 240 would count, so the rectangles passed in must avoid the
            // groove and box edges.
            n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;
        }
    return n;
}

// A single expected pixel; the text in what is printed on failure to say which edge or corner went
// wrong.
struct PixelCase {
    int x, y;
    COLORREF expected;
    const char* what;
};

}  // namespace

TEST(Painting, FramesLinesAndMarkerAt7x16) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    // Many rows probe both sides of a boundary. GDI lines omit their end point, so the top line
    // covers x = 391 but not 392. The marker fills x 194 to 197 and y 168 to 171, since its right
    // and bottom are exclusive. At corners shared by two lines the drawing order decides the
    // colour.
    const PixelCase cases[] = {
        {0, 0, kBlack, "top line start"},
        {391, 0, kBlack, "top line end"},
        {392, 0, kFace, "top line end point not drawn"},
        {7, 240, kGrey, "now-playing box left edge"},
        {200, 228, kGrey, "now-playing box top edge"},
        {200, 252, kWhite, "now-playing box bottom edge"},
        {385, 240, kWhite, "now-playing box right edge"},
        {7, 252, kWhite, "shared corner drawn by the white line last"},
        {385, 228, kFace, "corner left as the end point of both lines"},
        {84, 265, kGrey, "progress groove left edge"},
        {200, 259, kGrey, "progress groove top edge"},
        {200, 272, kWhite, "progress groove bottom edge"},
        {308, 265, kWhite, "progress groove right edge"},
        {161, 170, kGrey, "volume groove left edge"},
        {200, 163, kGrey, "volume groove top edge"},
        {200, 176, kWhite, "volume groove bottom edge"},
        {231, 170, kWhite, "volume groove right edge"},
        {194, 168, kGreen, "marker top-left"},
        {197, 171, kGreen, "marker bottom-right"},
        {198, 170, kFace, "marker right edge exclusive"},
        {196, 172, kFace, "marker bottom edge exclusive"},
        {95, 264, kFace, "no bar before the first start"},
    };
    for (const PixelCase& c : cases) EXPECT_EQ(h.color(main, c.x, c.y), c.expected) << c.what;
}

TEST(Painting, TextsInTheirColoursAndNoLengthWhileEmpty) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    // "Now Playing:" in black at (14, 232); the name in blue at (105, 232).
    EXPECT_GT(CountColour(h, main, RECT{14, 232, 98, 248}, kBlack), 20);
    // "Now Playing:" has 12 characters of 7 pixels, so it fills x 14 to 97, and the name starts
    // one character later at 105. The zero counts show that neither text takes the other's colour.
    EXPECT_EQ(CountColour(h, main, RECT{14, 232, 98, 248}, kBlue), 0);
    EXPECT_GT(CountColour(h, main, RECT{105, 232, 215, 248}, kBlue), 20);
    EXPECT_EQ(CountColour(h, main, RECT{105, 232, 215, 248}, kBlack), 0);
    // Captions above the lists and buttons.
    EXPECT_GT(CountColour(h, main, RECT{14, 8, 100, 24}, kBlack), 20);
    EXPECT_GT(CountColour(h, main, RECT{252, 8, 350, 24}, kBlack), 20);
    EXPECT_GT(CountColour(h, main, RECT{174, 27, 220, 43}, kBlack), 10);
    EXPECT_GT(CountColour(h, main, RECT{170, 107, 220, 123}, kBlack), 10);
    // No length and no "m:s" while szLength is empty.
    EXPECT_EQ(CountColour(h, main, RECT{322, 256, 393, 272}, kFace), 71 * 16);
}

TEST(Painting, LengthDrawnInTheLengthFontWhenSet) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    h.call([main] {
        // Setting the text alone draws nothing; the invalidation that follows makes the window
        // paint it.
        strcpy(player.szLength, "03:05");
        InvalidateRect(main, &player.rcLength, TRUE);
    });
    // The two halves meet at x = 357 and are 35 pixels wide each, so both the time and its unit
    // must be present.
    EXPECT_GT(CountDark(h, main, RECT{322, 259, 357, 273}), 10);  // "03:05"
    EXPECT_GT(CountDark(h, main, RECT{357, 259, 392, 273}), 10);  // "m:s"
    // The length font is smaller than the system font: nothing below its 14-pixel cell.
    EXPECT_EQ(CountDark(h, main, RECT{322, 273, 392, 282}), 0);
}

TEST(Painting, OnlyTheInvalidatedRectangleIsDrawnAnew) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    h.call([&] {
        // Magenta is none of the player's own colours, so whatever is still magenta afterwards was
        // not repainted. The filled area reaches beyond the groove on all sides.
        h.fill(main, RECT{150, 160, 240, 180}, RGB(255, 0, 255));
        // Both edges move, so the marker stays 4 pixels wide and now covers x 198 to 201.
        player.rcVolMarker.left += 4;
        player.rcVolMarker.right += 4;
        InvalidateRect(main, &player.rcVolume, TRUE);
    });
    const COLORREF mark = RGB(255, 0, 255);
    // Inside rcVolume {164, 166, 229, 172}: drawn anew, marker moved right.
    EXPECT_EQ(h.color(main, 200, 169), kGreen);
    // The marker's old place, which has to be erased as well.
    EXPECT_EQ(h.color(main, 195, 169), kFace);
    // This and the next check are the first and last pixels inside rcVolume, whose right 229 and
    // bottom 172 are exclusive.
    EXPECT_EQ(h.color(main, 164, 166), kFace);
    EXPECT_EQ(h.color(main, 228, 171), kFace);
    // Outside it nothing was touched, the groove's edges included.
    for (POINT p : {POINT{163, 169}, POINT{229, 169}, POINT{200, 165}, POINT{200, 172}, POINT{161, 170},
                    POINT{231, 170}, POINT{200, 163}, POINT{200, 176}})
        EXPECT_EQ(h.color(main, int(p.x), int(p.y)), mark) << p.x << "," << p.y;
}

// Play and Pause overlap the browser's bottom edge by two rows; the browser,
// made after them, lies on top, and a button that changes state draws only
// the part of itself that shows.
class PaintingInTree : public player_test::PlayerInTree {};

TEST_F(PaintingInTree, PlayAndPauseChangingStateLeaveTheBrowserEdgeAlone) {
    tree.file("Music/a.wav", "data");
    Start("Music");
    HWND main = h.main_window();
    auto edge = [&] {
        std::vector<COLORREF> pixels;
        for (int y = 190; y < 192; ++y)
            for (int x = 14; x < 140; ++x) pixels.push_back(h.color(main, x, y));
        return pixels;
    };
    const std::vector<COLORREF> shown = edge();
    for (int id : {IDC_ADDALL, IDC_PLAY, IDC_PAUSE, IDC_PAUSE, IDC_STOP}) {
        Command(id);
        EXPECT_TRUE(edge() == shown) << "after command " << id;
    }
}

// The length's and the unit's cells, found by painting them opaque over a
// marked band right of the progress groove without erasing it: the runs of
// columns no longer marked.
std::vector<std::pair<int, int>> LengthCells(const Harness& h, HWND main, const char* length) {
    const COLORREF mark = RGB(255, 0, 255);
    const RECT band{309, 256, 393, 273};
    h.call([&] {
        strcpy(player.szLength, length);
        h.fill(main, band, mark);
        InvalidateRect(main, &band, FALSE);
    });
    std::vector<std::pair<int, int>> runs;
    for (int x = int(band.left); x < int(band.right); ++x) {
        if (h.color(main, x, 265) == mark) continue;
        if (!runs.empty() && runs.back().second == x)
            ++runs.back().second;
        else
            runs.push_back({x, x + 1});
    }
    return runs;
}

struct LengthCase {
    const char* length;
    bool atItsPlace;  // the length at 46 cxChar, "m:s" at 51 cxChar
};

TEST(Painting, EveryLengthFitsBeforeItsUnitInsideTheStatusArea) {
    const LengthCase cases[] = {{"03:05", true},     {"99:59", true},      {"125:12", false},
                                {"1234:56", false},  {"71582:47", false}};
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    for (const LengthCase& c : cases) {
        auto cells = LengthCells(h, main, c.length);
        ASSERT_EQ(cells.size(), 2u) << c.length << ": the length and its unit apart";
        EXPECT_LE(cells[1].second, 392) << c.length << ": inside the status line";
        if (c.atItsPlace) {
            EXPECT_EQ(cells[0].first, 322) << c.length;
            EXPECT_EQ(cells[1].first, 357) << c.length;
        }
    }
    EXPECT_EQ(h.color(main, 308, 265), kWhite);  // the groove's right edge, not drawn over
}

// A length drawn left of rcLength is erased when it goes.
TEST_F(PaintingInTree, TheLongestLengthLeavesNothingBehindWhenStopped) {
    tree.file("Music/a.wav", "data");
    orv::testing::ScriptedMedia::set_length(tree.native("Music/a.wav"), 0xFFFFFFFFu);
    Start("Music");
    HWND main = h.main_window();
    Command(IDC_ADDALL);
    Command(IDC_PLAY);
    EXPECT_EQ(Length(), "71582:47");
    EXPECT_GT(CountDark(h, main, RECT{309, 259, 322, 273}), 0);  // moved left to fit
    Command(IDC_STOP);
    EXPECT_EQ(CountColour(h, main, RECT{309, 256, 393, 272}, kFace), 84 * 16);
}
