// What an accessible object does when asked, on the window's thread. Each
// action is posted as the input it stands for would send it, so that the
// asker never waits for what it runs (a box, a media start).
#pragma once

#include "platform/a11y/accessible_node.h"

namespace orv::a11y {

// Action 0 ("click"): a button's click, a list entry's selection, a menu
// item's command; action 1 ("activate") of a list entry: its double click.
bool act_on_node(const Node& node, int action);
// Selects (or deselects) the list's entry `index` as a click does.
bool select_in_list(const Node& list, int index, bool selected);
bool focus_node(const Node& node);
// Sets the volume to the level nearest `value`, by the volume buttons' clicks.
bool set_node_value(const Node& node, double value);

}  // namespace orv::a11y
