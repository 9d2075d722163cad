// Owns: files: drives, the current directory per drive, path forms, case-insensitive lookup, file search, file URIs and the program's modules.
// May include: nothing
//
// The program's path form (C:\dir\name) and the native tree. Names are found
// case-insensitively, one component at a time; bytes are kept as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::fs {

struct WindowsPath {
    char drive = 'C';
    std::vector<std::string> components;  // no ".", "..", or empty names

    std::string str() const;  // "C:\" or "C:\a\b"
};

struct ResolvedPath {
    std::string native;   // native path of what the name means
    std::string windows;  // the same in the program's form, with the names found on disk
};

// Paths longer than this (in the program's form) are refused.
constexpr size_t kMaxPathLength = 259;

// Makes `path` absolute against the current directories: "X:\a", "X:a",
// "\a" and "a" forms, with "\" or "/" between names. Nothing on disk is read.
std::optional<WindowsPath> absolute_path(std::string_view path);

// Finds each component on disk. Where names differ only in case, one on a
// directory the program made current is preferred, then the exact spelling,
// then the first in byte order; when the preferred one does not lead to the
// whole path, the others are tried in that order. A folder is read only where
// neither those made current nor the exact spelling name what is there. When no choice does, the
// preferred ones are taken, and a component that matches nothing, and all
// after it, are kept as spelt.
std::optional<ResolvedPath> resolve(std::string_view path);
std::optional<std::string> to_native(std::string_view path);

// The program's form of a native absolute path, on the drive that holds it;
// none for a path with a name holding a backslash, or longer than kMaxPathLength.
std::optional<std::string> to_windows(std::string_view native);
// The same of any length.
std::optional<std::string> to_windows_any_length(std::string_view native);

// ASCII case folding: the program lower-cases names with the C locale.
bool same_name(std::string_view a, std::string_view b);

}  // namespace orv::fs
