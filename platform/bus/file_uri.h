// Local file URIs and the program's path form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::bus {

// The program's form of the file a local file URI names; nothing for any
// other URI (another scheme, another host, a relative or overlong path).
std::optional<std::string> path_from_uri(const char* uri);
// The file URI of a path in the program's form; empty when it has none.
std::string uri_from_path(std::string_view path);
// The file URI of a native path, made absolute against the working directory.
std::string uri_from_native(const char* native);

}  // namespace orv::bus
