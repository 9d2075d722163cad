// Name patterns with '*' and '?', matched without regard to ASCII case.
#pragma once

#include <string_view>

namespace orv::fs {

bool has_wildcard(std::string_view pattern);
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace orv::fs
