// The answers for accessible objects, made on the window's thread.
#pragma once

#include <optional>
#include <vector>

#include "platform/a11y/accessible_node.h"

namespace orv::a11y {

// Whether the node names something that is there now.
bool node_exists(const Node& node);
NodeInfo describe_node(const Node& node);
int child_count(const Node& node);
std::vector<Node> node_children(const Node& node, int first, int count);
std::optional<Node> node_at_point(const Node& node, POINT screen);

}  // namespace orv::a11y
