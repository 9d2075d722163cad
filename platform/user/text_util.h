// Small text helpers shared by the window code.
#pragma once

#include <cstddef>
#include <string_view>

namespace orv::user {

bool equal_ignore_case(std::string_view a, std::string_view b);
char ascii_lower(char c);
char ascii_upper(char c);
// Copies `text` into `buf` of `size` bytes, always terminated when size > 0;
// returns the number of characters copied.
int copy_bounded(std::string_view text, char* buf, size_t size);

}  // namespace orv::user
