// URIs among the names the program is given: local file URIs become native
// paths; any other URI names no local file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::fs {

// A scheme ("file", "http", "smb", ...) followed by ":", as RFC 3986 spells
// it, then "//" or, for "file", "/": a URI rather than a path.
bool is_uri(std::string_view text);

// The native path a local file URI names: "file:" with no host, an empty
// one or "localhost", and an absolute path whose escapes decode to no NUL or
// "/" inside a name. Nothing for any other URI or for what is not a URI.
std::optional<std::string> native_from_file_uri(std::string_view uri);

}  // namespace orv::fs
