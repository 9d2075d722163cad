// Text wrapped to a width and cut to a number of lines: at spaces, after
// path separators, between characters in a word too wide for a line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/text_wrap.h"
#include "tests/support/case_name.h"

namespace {

using orv::gdi::wrap_text;

// One unit per character (a UTF-8 sequence counts once).
int chars(std::string_view line) {
    int n = 0;
    // UTF-8 continuation bytes have the top bits 10, so masking with 0xC0 leaves 0x80 and they are
    // not counted. For C3 A9 the first byte counts and the second does not, which makes one
    // character.
    for (unsigned char c : line) n += (c & 0xC0) != 0x80;
    return n;
}

const std::string E(orv::gdi::kEllipsis);

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    size_t max_lines;
    std::vector<std::string> lines;
    bool cut;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapText : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, Lines) {
    const WrapCase& c = GetParam();
    orv::gdi::WrappedText got = wrap_text(c.text, c.width, c.max_lines, chars);
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.cut, c.cut);
    // The width is not checked below 2 because a line takes at least one character even when none
    // fits: "abc" at width 0 gives three lines of width 1.
    for (const std::string& line : got.lines)
        if (c.width >= 2) {
            EXPECT_LE(chars(line), c.width) << line;
        }
}

// At width 9, "one two" takes 7 and adding " three" would make 13, so the line breaks there. In
// the long name, 30 letters at width 12 leave 6 on the third line; ": not" brings it to 11, and "
// found" no longer fits. The ellipsis counts as one character, so a full last line "efgh" at width
// 4 gives up its h, while "three" at width 9 has room to spare.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    ::testing::Values(
        WrapCase{"fits", "short line", 20, 5, {"short line"}, false},
        WrapCase{"empty", "", 20, 5, {""}, false},
        WrapCase{"at_spaces", "one two three four", 9, 5, {"one two", "three", "four"}, false},
        WrapCase{"exactly_the_width", "abcd efgh", 4, 5, {"abcd", "efgh"}, false},
        WrapCase{"spaces_at_a_break_dropped", "one   two", 4, 5, {"one", "two"}, false},
        WrapCase{"leading_spaces_kept", "  indented", 20, 5, {"  indented"}, false},
        WrapCase{"newlines_kept", "a\n\nb", 20, 5, {"a", "", "b"}, false},
        WrapCase{"after_slash", "/home/ann/music/song.wav", 10, 5, {"/home/ann/", "music/", "song.wav"}, false},
        WrapCase{"after_backslash", "C:\\home\\ann\\song.wav", 10, 5, {"C:\\home\\", "ann\\", "song.wav"}, false},
        WrapCase{"hard_broken", "abcdefghij", 4, 5, {"abcd", "efgh", "ij"}, false},
        WrapCase{"hard_broken_after_words", "ab cdefghij", 4, 5, {"ab", "cdef", "ghij"}, false},
        WrapCase{"utf8_characters_whole", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, 5, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}, false},
        WrapCase{"narrower_than_a_character", "abc", 0, 5, {"a", "b", "c"}, false},
        WrapCase{"cut_with_ellipsis", "one two three four", 9, 2, {"one two", "three" + E}, true},
        WrapCase{"cut_makes_room_for_the_ellipsis", "abcdefghijkl", 4, 2, {"abcd", "efg" + E}, true},
        WrapCase{"cut_at_newlines", "a\nb\nc\nd", 5, 3, {"a", "b", "c" + E}, true},
        WrapCase{"cut_to_at_least_one_line", "a\nb", 5, 0, {"a" + E}, true},
        WrapCase{"exactly_the_lines_not_cut", "a\nb\nc", 5, 3, {"a", "b", "c"}, false},
        WrapCase{"long_name_in_a_list", "Not opened:\n/tmp/" + std::string(30, 'x') + ": not found", 12, 10,
                 {"Not opened:", "/tmp/", std::string(12, 'x'), std::string(12, 'x'), std::string(6, 'x') + ": not",
                  "found"},
                 false}),
    orv::testing::CaseName());

// Wrapped whole, this text would make 20,000 lines of 100. It must stop at 40, the last holding 99
// letters and the ellipsis.
TEST(WrapText, AHugeTextIsCutWithoutWrappingItAll) {
    std::string huge(2'000'000, 'x');
    orv::gdi::WrappedText got = wrap_text(huge, 100, 40, chars);
    ASSERT_EQ(got.lines.size(), 40u);
    EXPECT_TRUE(got.cut);
    EXPECT_EQ(got.lines.back(), std::string(99, 'x') + E);
}

}  // namespace
