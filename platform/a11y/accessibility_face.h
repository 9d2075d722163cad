// What the accessibility module asks of the windows, from its own thread.
// Every call is carried to the window's thread and waits, bounded, for the
// answer there; a call that finds the window thread busy too long, or the
// program ending, gives up and answers as for an object that is gone.
#pragma once

#include <optional>
#include <vector>

#include "platform/a11y/accessible_change.h"
#include "platform/a11y/accessible_node.h"

namespace orv::a11y {

std::optional<NodeInfo> describe(const Node& node);
// Children [first, first + count) of `node`; fewer past the end.
std::vector<Node> children(const Node& node, int first, int count);
std::optional<Node> child_at_point(const Node& node, POINT screen);
// Starts the action (as a click, a double click or a menu choice would) and
// returns without waiting for what it runs.
bool do_action(const Node& node, int action);
bool select_child(const Node& node, int index, bool selected);
bool grab_focus(const Node& node);
// Starts the change of a value (the volume's level) and returns without waiting for it.
bool set_value(const Node& node, double value);

// Where changes go, on the window's thread; nullptr: nowhere. The listener
// must not block.
using ChangeListener = void (*)(void* context, const Change& change);
void set_change_listener(ChangeListener listener, void* context);

}  // namespace orv::a11y
