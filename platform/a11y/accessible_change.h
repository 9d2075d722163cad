// A change that assistive technology hears of.
#pragma once

#include <string>

#include "platform/a11y/accessible_node.h"

namespace orv::a11y {

struct Change {
    enum class Kind : uint8_t {
        Focus,         // node took the focus
        State,         // state turned on or off
        Name,          // text: the new name
        Value,         // the value moved
        ChildAdded,    // child at index
        ChildRemoved,  // child that was at index
        Selection,     // the selected child changed
        WindowActivate,
        WindowDeactivate,
        WindowCreate,
        WindowDestroy,
    };
    Kind kind = Kind::State;
    Node node;
    State state = kStateEnabled;
    bool on = false;
    int index = 0;
    Node child;
    std::string text;
};

}  // namespace orv::a11y
