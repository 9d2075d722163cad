// Small text helpers shared by the window code.
#pragma once

#include <cstddef>
#include <string_view>

namespace orv::user {

bool equal_ignore_case(std::string_view a, std::string_view b);
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
inline char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
// Copies `text` into `buf` of `size` bytes, always terminated when size > 0;
// returns the number of characters copied.
int copy_bounded(std::string_view text, char* buf, size_t size);

}  // namespace orv::user
