/*
 * Text output and measurement are tested through the GDI calls and, where those do not show
 * enough, through Font directly. Drawing goes to the Canvas surface, and the measured extent then
 * says which pixels may have changed. The system font's metrics are shared by the whole process,
 * so the fixture puts the scale back after each test. Other groups cover broken UTF-8, the choice
 * of face by name, weight and height, and extreme arguments.
 */
#include <cstring>
#include <string>

#include "platform/gdi/font.h"
#include "tests/platform/gdi_canvas.h"
#include "tests/support/case_name.h"

namespace orv::gdi::testing {
namespace {

class Text : public Canvas {
protected:
    void TearDown() override {
        Canvas::TearDown();
        // Tests change the scale or the fixed metrics for the whole process; without this the next
        // test would measure with them.
        Font::set_scale(1);
    }

    TEXTMETRICA metrics() {
        TEXTMETRICA tm{};
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // has a result.
        EXPECT_TRUE(GetTextMetricsA(dc, &tm));
        return tm;
    }
    SIZE extent(const char* s, int n) {
        // Starts at -1 so that a measured width of zero can be told from a size that was never
        // filled in.
        SIZE size{-1, -1};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, s, n, &size));
        return size;
    }
    SIZE extent(const std::string& s) { return extent(s.data(), int(s.size())); }
    // The cell is half-open, like a RECT: a width of 10 at left 2 covers columns 2..11.
    bool inside(int x, int y, int left, int top, SIZE cell) const {
        return x >= left && x < left + cell.cx && y >= top && y < top + cell.cy;
    }
};

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);
const std::string kReplacement = "\xEF\xBF\xBD";

struct LayoutCase {
    const char* name;
    int scale;            // 0: fixed metrics instead
    int width, height;    // the metrics to expect
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Combines the Text fixture with a parameter; Text is already a fixture, so only the parameter
// interface is added.
class SystemFontMetrics : public Text, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SystemFontMetrics, ReportsTheLayoutUnitsExactly) {
    const LayoutCase& c = GetParam();
    if (c.scale > 0)
        Font::set_scale(c.scale);
    else
        Font::set_system_metrics(c.width, c.height);
    const TEXTMETRICA tm = metrics();
    EXPECT_EQ(tm.tmAveCharWidth, c.width);
    // The line height is split between the cell and the leading below it, and only the sum has to
    // match. The next check keeps the cell above half of it: for 25 it must be at least 13.
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, c.height);
    EXPECT_GT(tm.tmHeight, c.height / 2);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(Font::system()->face_name(), "DejaVu Sans");
    // The face is sized to fit the units: lowercase text is no wider than they say.
    EXPECT_LE(extent("abcdefghijklmnopqrstuvwxyz", 26).cx, 26 * c.width);
    // The extent covers the cell alone, without the external leading.
    EXPECT_EQ(extent("x", 1).cy, tm.tmHeight);
}

// The scale multiplies the base unit of 7 by 16, so 2 gives 14 by 32; the fixed pairs need not
// keep that ratio.
INSTANTIATE_TEST_SUITE_P(Cases, SystemFontMetrics,
                         ::testing::Values(LayoutCase{"scale1", 1, 7, 16}, LayoutCase{"scale2", 2, 14, 32},
                                           LayoutCase{"fixed15x25", 0, 15, 25}, LayoutCase{"fixed8x20", 0, 8, 20}),
                         orv::testing::CaseName());

TEST_F(Text, StockSystemFontFollowsNewMetrics) {
    // The stock font is already selected in dc, and it has to take on the new metrics without
    // being selected again.
    Font::set_system_metrics(15, 25);
    const TEXTMETRICA tm = metrics();
    EXPECT_EQ(tm.tmAveCharWidth, 15);
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 25);
    // An all-zero description asks for the default height, which must follow the system font too.
    LOGFONTA lf{};
    HFONT dflt = CreateFontIndirectA(&lf);
    SelectObject(dc, dflt);
    EXPECT_EQ(metrics().tmHeight, tm.tmHeight);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(dflt);
}

TEST_F(Text, OpaqueTextFillsItsCell) {
    SetBkColor(dc, kFace);
    SetTextColor(dc, kBlue);
    ASSERT_TRUE(TextOutA(dc, 2, 3, "Hi", 2));
    const SIZE cell = extent("Hi", 2);
    bool has_text_colour = false;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Both directions at once: each pixel of the cell is painted, by text or background,
            // and none outside it is.
            EXPECT_EQ(blank(x, y), !inside(x, y, 2, 3, cell)) << x << "," << y;
            has_text_colour = has_text_colour || at(x, y) == kBlue;
        }
    EXPECT_TRUE(has_text_colour);
    EXPECT_EQ(at(2, 3), kFace);
}

TEST_F(Text, TransparentTextLeavesTheBackground) {
    // SetBkMode returns the previous mode, which also confirms that a new context starts out
    // opaque.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    SetTextColor(dc, kBlue);
    TextOutA(dc, 2, 3, "Hi", 2);
    const SIZE cell = extent("Hi", 2);
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!blank(x, y)) {
                ++drawn;
                EXPECT_TRUE(inside(x, y, 2, 3, cell)) << x << "," << y;
            }
    EXPECT_GT(drawn, 10);
    // Letters alone cover less than half of the cell; a painted background would cover all of it.
    EXPECT_LT(drawn, cell.cx * cell.cy / 2);
    EXPECT_TRUE(blank(2, 3));
}

TEST_F(Text, UsesOnlyTheGivenLength) {
    const char exact[3] = {'a', 'b', 'c'};  // no terminator
    TextOutA(dc, 0, 0, exact, 3);
    const Surface first = surface;
    // Wipes the first drawing from the surface that dc draws on, so the second starts from the
    // same state. The copy in first is unaffected.
    surface.resize(kWidth, kHeight, kBlank);
    TextOutA(dc, 0, 0, "abcdef", 3);
    EXPECT_EQ(std::memcmp(first.data(), surface.data(), sizeof(uint32_t) * kWidth * kHeight), 0);
    EXPECT_EQ(extent(exact, 3).cx, extent("abc").cx);
    // Widths add up exactly, so no kerning is applied between letters.
    EXPECT_EQ(extent("abc").cx, extent("ab").cx + extent("c").cx);
    EXPECT_EQ(extent("", 0).cx, 0);
}

TEST_F(Text, RejectsUnusableArguments) {
    SIZE size{};
    EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 2));
    EXPECT_FALSE(TextOutA(dc, 0, 0, "ab", -1));
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "ab", 2));
    // A null pointer is acceptable when the length is zero, as nothing is read from it.
    EXPECT_TRUE(TextOutA(dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "ab", 2, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "ab", 2, &size));
    EXPECT_FALSE(GetTextMetricsA(dc, nullptr));
    EXPECT_EQ(count_not_blank(), 0);
}

struct Utf8Case {
    const char* name;
    std::string text;
    // Widths are compared because the number of replacement characters shows in them.
    std::string same_as;  // valid text of the same width
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class InvalidUtf8 : public Text, public ::testing::WithParamInterface<Utf8Case> {};

TEST_P(InvalidUtf8, BadBytesShowAsReplacementCharacters) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(extent(c.text).cx, extent(c.same_as).cx);
    // Drawn from an exact-size copy: nothing past it may be read.
    std::unique_ptr<char[]> exact(new char[c.text.size()]);
    // The copy has no terminator, so a decoder that looks for the rest of a cut sequence would
    // leave the buffer.
    std::memcpy(exact.get(), c.text.data(), c.text.size());
    EXPECT_TRUE(TextOutA(dc, 1, 1, exact.get(), int(c.text.size())));
    EXPECT_GT(count_not_blank(), 0);
}

// Each bad byte gives one replacement of its own: a three-byte sequence cut after two gives two,
// an encoded surrogate gives three. "a\xFF" and "b" are separate literals because b is a hex digit
// and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidUtf8,
    ::testing::Values(Utf8Case{"stray_byte", "a\xFF" "b", "a" + kReplacement + "b"},
                      Utf8Case{"lone_continuation", "\x80", kReplacement},
                      Utf8Case{"cut_at_end", "ab\xE2\x82", "ab" + kReplacement + kReplacement},
                      Utf8Case{"overlong", "\xC0\xAF", kReplacement + kReplacement},
                      Utf8Case{"surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
                      Utf8Case{"valid_accent", "\xC3\xA9", "\xC3\xA9"},
                      Utf8Case{"latin1_name", "caf\xE9.wav", "caf" + kReplacement + ".wav"}),
    orv::testing::CaseName());

TEST_F(Text, ArialExtraLightFourteenResolvesToAMetricCompatibleFace) {
    LOGFONTA lf{};
    lf.lfHeight = 14;
    lf.lfWeight = FW_EXTRALIGHT;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    EXPECT_EQ(old, GetStockObject(SYSTEM_FONT));
    const TEXTMETRICA tm = metrics();
    // A positive height asks for the whole cell, so 14 is an upper limit, with at most two pixels
    // lost to fitting.
    EXPECT_LE(tm.tmHeight, 14);
    EXPECT_GE(tm.tmHeight, 12);
    // The face has no extra-light cut, so the nearest one may be reported, but never anything
    // bolder than normal.
    EXPECT_LE(tm.tmWeight, FW_NORMAL);
    EXPECT_EQ(Font::open("Arial", 14, FW_EXTRALIGHT)->face_name(), "Liberation Sans");
    EXPECT_TRUE(TextOutA(dc, 0, 0, "3:05", 4));
    // Selecting the old font returns the one being replaced, and only after that is it free to be
    // deleted.
    EXPECT_EQ(SelectObject(dc, old), font);
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(Text, WeightPicksTheNearestFaceOfTheFamily) {
    EXPECT_LT(Font::open("DejaVu Sans", 14, FW_EXTRALIGHT)->metrics().tmWeight, FW_NORMAL);
    EXPECT_EQ(Font::open("DejaVu Sans", 14, FW_NORMAL)->metrics().tmWeight, FW_NORMAL);
    // Bold is the heaviest face expected in the family, so a heavier request settles there.
    EXPECT_EQ(Font::open("DejaVu Sans", 14, FW_HEAVY)->metrics().tmWeight, FW_BOLD);
}

TEST_F(Text, HeightSignChoosesCellOrEm) {
    const auto cell = Font::open("DejaVu Sans", 20, FW_NORMAL);
    // A negative height sizes the em instead of the cell. The cell also has room for accents and
    // descenders, so it comes out taller than 20.
    const auto em = Font::open("DejaVu Sans", -20, FW_NORMAL);
    EXPECT_LE(cell->height(), 20);
    EXPECT_GE(cell->height(), 18);
    EXPECT_GT(em->height(), 20);
    EXPECT_EQ(Font::open("DejaVu Sans", 0, FW_NORMAL)->height(), Font::system()->height());
    // Compares the pointers: asking again for the same font yields the same object while cell
    // still holds it.
    EXPECT_EQ(Font::open("DejaVu Sans", 20, FW_NORMAL), cell);
}

TEST_F(Text, UnknownFaceStillDraws) {
    LOGFONTA lf{};
    // Far beyond any usable size; the font must still be created, draw and report a positive
    // height.
    lf.lfHeight = 1000000;
    // The name fills the whole array, so reading it has to stop at LF_FACESIZE.
    std::memset(lf.lfFaceName, 'Q', LF_FACESIZE);  // no terminator
    HFONT font = CreateFontIndirectA(&lf);
    ASSERT_NE(font, nullptr);
    SelectObject(dc, font);
    EXPECT_TRUE(TextOutA(dc, 0, 0, "Q", 1));
    EXPECT_GT(metrics().tmHeight, 0);
    DeleteObject(font);
}

TEST_F(Text, FarAwayTextIsHarmless) {
    const std::string line(5000, 'W');
    // 2147483600 is 47 below the largest int, so adding the width of even a few letters would
    // overflow 32 bits. The call must still succeed, with nothing visible to draw.
    EXPECT_TRUE(TextOutA(dc, 2147483600, -2147483600, line.data(), int(line.size())));
    EXPECT_TRUE(TextOutA(dc, -2147483600, 0, line.data(), int(line.size())));
    EXPECT_GT(extent(line).cx, 5000);
}

}  // namespace
}  // namespace orv::gdi::testing
