// File names in many scripts: characters the system font lacks come from an
// installed face that has them, runs that need it are shaped, right-to-left
// text is reordered, emoji draw in colour.
#include <algorithm>
#include <set>
#include <string>

#include "platform/gdi/font.h"
#include "tests/platform/gdi_canvas.h"
#include "tests/support/case_name.h"

namespace orv::gdi::testing {
namespace {

using Glyphs = std::vector<Font::DrawnGlyph>;

// The glyphs come in order along the line from the left, each with the byte offset in the text of
// the character it stands for, its x, and the face it is from.
Glyphs system_glyphs(const std::string& text) { return Font::system()->glyphs(text); }

// EmojiSequences takes these cases too, and does not look at own_face.
struct ScriptCase {
    const char* name;
    std::string text;
    bool own_face;  // the system font's own face draws it all
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptNames : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptNames, DrawNoDefaultGlyph) {
    const ScriptCase& c = GetParam();
    const Glyphs glyphs = system_glyphs(c.text);
    ASSERT_FALSE(glyphs.empty());
    std::set<size_t> drawn;
    for (const Font::DrawnGlyph& g : glyphs) {
        // Glyph 0 is the one a TrueType or OpenType face shows for characters it lacks.
        EXPECT_NE(g.glyph, 0u) << "at byte " << g.byte << " from " << g.face;
        drawn.insert(g.byte);
        if (c.own_face) {
            EXPECT_EQ(g.face, "DejaVu Sans") << "at byte " << g.byte;
        }
    }
    // Only byte 0 is required. Shaping may merge later characters, such as an accent into its
    // letter, and these then have no glyph under their own offset.
    EXPECT_TRUE(drawn.count(0)) << "the first character is drawn";
    EXPECT_GT(Font::system()->text_width(c.text), 0);
}

// The texts are spelled as UTF-8 bytes. A hex escape takes in every hex digit that follows, so the
// plain text after one must not begin with a digit or a letter from a to f. own_face is false as
// soon as one character may come from another face, even when the rest, like ".wav", does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptNames,
    ::testing::Values(ScriptCase{"latin", "Caf\xC3\xA9 na\xC3\xAFve.wav", true},
                      ScriptCase{"latin_combining_accent", "Cafe\xCC\x81.wav", true},
                      ScriptCase{"greek", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1.wav", true},
                      ScriptCase{"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80.wav", true},
                      ScriptCase{"hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D.wav", true},
                      ScriptCase{"arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7.wav", true},
                      ScriptCase{"devanagari", "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87.wav", false},
                      ScriptCase{"thai", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5.wav", false},
                      ScriptCase{"chinese", "\xE4\xB8\xAD\xE6\x96\x87\xE6\xAD\x8C\xE6\x9B\xB2.wav", false},
                      ScriptCase{"japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\xAD\x8C.wav", false},
                      ScriptCase{"korean", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEB\x85\xB8\xEB\x9E\x98.wav", false},
                      ScriptCase{"emoji", "\xF0\x9F\x8E\xB5 emoji.wav", false},
                      ScriptCase{"emoji_with_variation_selector", "\xE2\x9D\xA4\xEF\xB8\x8F love.wav", false},
                      ScriptCase{"mixed", "\xE6\x97\xA5\xE6\x9C\xAC \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 abc", false}),
    orv::testing::CaseName());

TEST(ScriptShaping, ArabicLettersJoin) {
    const std::string salam = "\xD8\xA7\xD9\x84\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";  // six letters, lam-alef among them
    // Lam and alef merge into one glyph, so six letters give five at most.
    EXPECT_LT(system_glyphs(salam).size(), 6u);
    // Seen alone, a letter has its isolated form; between two others, its medial one.
    const std::string seen = "\xD8\xB3", between = "\xD9\x84\xD8\xB3\xD9\x84";
    const Glyphs alone = system_glyphs(seen), joined = system_glyphs(between);
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(joined.size(), 3u);
    // The letter in question is the middle of three, so index 1 is right whichever way the line is
    // ordered.
    EXPECT_NE(joined[1].glyph, alone[0].glyph);
}

TEST(ScriptShaping, HebrewReadsRightToLeftAndTheExtensionStaysOnTheRight) {
    const std::string word = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // four letters, two bytes each
    const Glyphs glyphs = system_glyphs(word + ".wav");
    // The starting values lie beyond any real position, so the first glyph of each kind replaces
    // them.
    int first_x = -1, hebrew_right = -1, latin_left = 1 << 30;
    for (const Font::DrawnGlyph& g : glyphs) {
        if (g.byte == 0) first_x = g.x;
        // The word fills bytes 0 to 7, and whatever starts later belongs to ".wav".
        if (g.byte < word.size()) hebrew_right = std::max(hebrew_right, g.x);
        else latin_left = std::min(latin_left, g.x);
    }
    EXPECT_EQ(first_x, hebrew_right);
    EXPECT_GT(latin_left, hebrew_right);
    // Left to right on the line: the word's last letter first.
    ASSERT_FALSE(glyphs.empty());
    // The last letter starts at byte 6, which is 8 less its two bytes.
    EXPECT_EQ(glyphs.front().byte, word.size() - 2);
}

TEST(ScriptShaping, LatinLaysOutAsEachCharactersOwnAdvance) {
    const std::string text = "Track \xC3\xA9t\xC3\xA9 01.wav";
    const Glyphs glyphs = system_glyphs(text);
    // Each glyph stands where the text before it ends, which holds only without kerning. The t
    // after the first accented letter is at byte 8, so its x must be the width of the 8 bytes
    // before it. The offset is the start of a character, so the cut never splits one.
    for (const Font::DrawnGlyph& g : glyphs)
        EXPECT_EQ(g.x, Font::system()->text_width(text.substr(0, g.byte))) << g.byte;
}

struct InkCase {
    const char* name;
    std::string text;
};
void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

class ScriptInk : public ::testing::TestWithParam<InkCase> {};

// Faces standing in keep the cell and its baseline, and the extent covers
// what is drawn.
TEST_P(ScriptInk, StaysInTheCellAndTheExtent) {
    Surface s(300, 40, 0xFFFFFFFF);
    const Region clip({0, 0, 300, 40});
    const auto font = Font::system();
    const std::string& text = GetParam().text;
    font->draw(s, clip, 10, 10, text, 0xFF000000u, nullptr);
    // If nothing is drawn, ink_right stays -1 and the fatal check below stops the test before the
    // other limits are compared.
    int ink_left = 1 << 30, ink_right = -1, ink_top = 1 << 30, ink_bottom = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) != 0xFFFFFFFFu) {
                ink_left = std::min(ink_left, x), ink_right = std::max(ink_right, x);
                ink_top = std::min(ink_top, y), ink_bottom = std::max(ink_bottom, y);
            }
    ASSERT_GE(ink_right, 0);
    EXPECT_GE(ink_top, 10);
    // The cell covers rows 10 to 10 + height - 1, and no ink may leave it above or below.
    EXPECT_LT(ink_bottom, 10 + font->height());
    EXPECT_GE(ink_left, 9);
    // Sideways there is some slack for overhang: one pixel to the left of the start, and two past
    // the last column of the extent, which is 10 + width - 1.
    EXPECT_LE(ink_right, 10 + font->text_width(text) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptInk,
    ::testing::Values(InkCase{"cjk_hangul_devanagari", "\xE6\x97\xA5\xE6\x9C\xAC \xED\x95\x9C \xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA5\x8D"},
                      InkCase{"hebrew_then_latin", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.wav"},
                      InkCase{"arabic", "\xD8\xA7\xD9\x84\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
                      InkCase{"thai_with_marks", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"}),
    orv::testing::CaseName());

TEST(ScriptShaping, ARightToLeftWordBetweenLatinOnesStaysBetweenThem) {
    const std::string text = "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D def";  // Hebrew at bytes 4..11
    int hebrew_left = 1 << 30, hebrew_right = -1, c_x = -1, d_x = -1;
    for (const Font::DrawnGlyph& g : system_glyphs(text)) {
        // Four letters of two bytes each after "abc " take bytes 4 to 11. The space is byte 12, so
        // d is byte 13.
        if (g.byte >= 4 && g.byte < 12) hebrew_left = std::min(hebrew_left, g.x), hebrew_right = std::max(hebrew_right, g.x);
        if (g.byte == 2) c_x = g.x;
        if (g.byte == 13) d_x = g.x;
    }
    EXPECT_LT(c_x, hebrew_left);
    EXPECT_GT(d_x, hebrew_right);
}

// A sequence of emoji joined by zero-width joiners, or an emoji with its
// presentation selector, is one picture, drawn by the face that has it.
class EmojiSequences : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(EmojiSequences, DrawAsOneGlyph) {
    const Glyphs glyphs = system_glyphs(GetParam().text);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].byte, 0u);
    EXPECT_NE(glyphs[0].glyph, 0u);
    // Compared with the face of a lone emoji instead of a fixed name, so the test does not depend
    // on which emoji font is installed. at() throws if there is no glyph, where [] would be
    // undefined.
    EXPECT_EQ(glyphs[0].face, system_glyphs("\xF0\x9F\x8C\x88").at(0).face);  // a lone emoji's
}

// The family is three emoji of 4 bytes and two joiners of 3, so 18 bytes must come out as a single
// glyph at byte 0.
INSTANTIATE_TEST_SUITE_P(
    Sequences, EmojiSequences,
    ::testing::Values(ScriptCase{"rainbow_flag", "\xF0\x9F\x8F\xB3\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x8C\x88", false},
                      ScriptCase{"heart_with_selector", "\xE2\x9D\xA4\xEF\xB8\x8F", false},
                      ScriptCase{"family", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", false},
                      ScriptCase{"waving_hand_with_skin_tone", "\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD", false}),
    orv::testing::CaseName());

TEST(ScriptShaping, EmojiDrawInColourScaledToTheLine) {
    Surface s(60, 40, 0xFFFFFFFF);
    const auto font = Font::system();
    // The text colour is black, so any colour found below comes from the glyph itself.
    font->draw(s, Region({0, 0, 60, 40}), 5, 5, "\xF0\x9F\x8D\x8E", 0xFF000000u, nullptr);  // a red apple
    int coloured = 0, ink = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const uint32_t p = s.at(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            ink += p != 0xFFFFFFFFu;
            // White and greys have equal channels and give 0, so smoothed edges in black are not
            // counted. A pixel of red 200, green 40 and blue 60 gives 160 and is.
            coloured += r - std::min(g, b) > 60;
            // Ink may lie only in the rows of the line, from 5 to 5 + height - 1.
            EXPECT_FALSE(p != 0xFFFFFFFFu && (y < 5 || y >= 5 + font->height())) << x << "," << y;
        }
    EXPECT_GT(ink, 20);
    EXPECT_GT(coloured, 10);
    // Bounds the advance as well: a picture scaled for drawing but measured at a much larger size
    // of its own would fail here.
    EXPECT_LE(font->text_width("\xF0\x9F\x8D\x8E"), 2 * font->height());
}

}  // namespace
}  // namespace orv::gdi::testing
