// Local file URIs and the program's path form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace orv::bus {

// The program's form of the file a local file URI names, or why it has none:
// another scheme or host, a path too long, a name holding a backslash.
struct PathFromUri {
    std::optional<std::string> path;
    std::string refusal;   // in words, when there is no path
    DWORD refused = MCO_OPEN;  // the same as an MCO_* code
};
PathFromUri path_from_uri(const char* uri);
// The file URI of a path in the program's form; empty when it has none.
std::string uri_from_path(std::string_view path);
// The file URI of a native path, made absolute against the working directory.
std::string uri_from_native(const char* native);

}  // namespace orv::bus
