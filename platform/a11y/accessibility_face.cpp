/*
 * Carries questions and orders about accessible objects to the window's thread and brings back the
 * answers. The arguments are captured by value, so a task refers to nothing on the asking thread's
 * stack. Questions check that the node exists inside the same task that answers them, so the check
 * and the answer see the same windows.
 */
#include "platform/a11y/accessibility_face.h"

#include "platform/a11y/change_watch.h"
#include "platform/a11y/node_actions.h"
#include "platform/a11y/node_answers.h"
#include "platform/a11y/window_thread_call.h"

namespace orv::a11y {

// Two optionals are nested here: the outer is empty when no answer came, the inner when the node
// is gone. value_or folds both into one empty result.
std::optional<NodeInfo> describe(const Node& node) {
    return ask_window_thread<std::optional<NodeInfo>>(
               [node] { return node_exists(node) ? std::optional(describe_node(node)) : std::nullopt; })
        .value_or(std::nullopt);
}

std::vector<Node> children(const Node& node, int first, int count) {
    return ask_window_thread<std::vector<Node>>([node, first, count] {
               return node_exists(node) ? node_children(node, first, count) : std::vector<Node>{};
           })
        .value_or(std::vector<Node>{});
}

std::optional<Node> child_at_point(const Node& node, POINT screen) {
    return ask_window_thread<std::optional<Node>>(
               [node, screen] { return node_exists(node) ? node_at_point(node, screen) : std::nullopt; })
        .value_or(std::nullopt);
}

// No existence check is needed here, as act_on_node makes its own.
bool do_action(const Node& node, int action) {
    return ask_window_thread<bool>([node, action] { return act_on_node(node, action); }).value_or(false);
}

bool select_child(const Node& node, int index, bool selected) {
    return ask_window_thread<bool>([node, index, selected] { return select_in_list(node, index, selected); })
        .value_or(false);
}

bool grab_focus(const Node& node) {
    return ask_window_thread<bool>([node] { return focus_node(node); }).value_or(false);
}

bool set_value(const Node& node, double value) {
    return ask_window_thread<bool>([node, value] { return set_node_value(node, value); }).value_or(false);
}

// Unlike the calls above, this one has no answer to hand back.
void set_change_listener(ChangeListener listener, void* context) {
    run_on_window_thread([listener, context] { watch_changes(listener, context); });
}

}  // namespace orv::a11y
