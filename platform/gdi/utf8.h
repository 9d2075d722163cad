// Decoding the ANSI code page (UTF-8) for drawing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv::gdi {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the character starting at `pos` and advances `pos` past it. A byte
// that does not start a well-formed sequence yields U+FFFD and advances by one.
// Requires pos < text.size().
char32_t next_char(std::string_view text, size_t& pos);

// `text` as well-formed UTF-8, each malformed byte replaced by U+FFFD.
std::string valid_utf8(std::string_view text);

}  // namespace orv::gdi
