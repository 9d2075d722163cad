// Text in the ANSI code page (UTF-8) made well-formed for the desktop.
#include <gtest/gtest.h>

#include "platform/gdi/utf8.h"

TEST(ValidUtf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"", ""},
        {"plain.wav", "plain.wav"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                 // well-formed: kept
        {"caf\xE9.wav", "caf" + r + ".wav"},             // a Latin-1 byte
        {"\xC3", r},                                      // cut short
        {"\xE2\x82", r + r},
        {"\xC0\xAF", r + r},                              // overlong
        {"\xED\xA0\x80", r + r + r},                      // a surrogate
        {r, r},                                           // a real U+FFFD stays one
    };
    for (const Case& c : cases) EXPECT_EQ(orv::gdi::valid_utf8(c.in), c.out) << c.in;
}
