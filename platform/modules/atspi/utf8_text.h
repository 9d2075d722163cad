// Text from the windows as D-Bus carries it: valid UTF-8, and counted in characters.
#pragma once

#include <string>

namespace orv::a11y {

// Bytes that are not UTF-8 become U+FFFD.
std::string valid_utf8(const std::string& text);
// Characters [start, end) of `text`; end < 0 or past the end: to the end.
std::string utf8_substring(const std::string& text, int start, int end);
int utf8_length(const std::string& text);

}  // namespace orv::a11y
