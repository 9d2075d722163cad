// What a path is now, as a short text: its kind, which file it names, its
// size and the times of its last write and last change; "-" when nothing
// is there.
// Two equal stamps mean the path was not written, replaced or made since.
#pragma once

#include <string>

namespace orv::gdi {

std::string file_stamp(const std::string& path);

// True when `stamp` is that of a regular file.
bool stamps_regular_file(const std::string& stamp);

}  // namespace orv::gdi
