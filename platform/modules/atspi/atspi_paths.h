// Accessible objects as AT-SPI object paths: the application is
// .../accessible/root, a window w<handle>, its parts w<handle>_<part>.
#pragma once

#include <optional>
#include <string>

#include "platform/a11y/accessible_node.h"

namespace orv::a11y {

inline constexpr const char* kAccessiblePrefix = "/org/a11y/atspi/accessible";
inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";

std::string path_of(const Node& node);
// The node a path below kAccessiblePrefix names (the last element only), or nothing.
std::optional<Node> node_of_element(const std::string& element);
std::optional<Node> node_of_path(const char* path);

}  // namespace orv::a11y
