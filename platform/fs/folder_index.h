// The names of a folder by their case-folded form, for finding names
// case-insensitively. A folder is read once and its index kept while the
// folder's modification time stays as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::fs {

// The names in `dir` equal to `name` but for ASCII case, in byte order.
std::vector<std::string> names_like(const std::string& dir, std::string_view name);

// How many folders finding names has read since the program started.
unsigned long directories_read();

}  // namespace orv::fs
