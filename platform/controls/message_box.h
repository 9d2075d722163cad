// Message boxes that are open now, for the test harness.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace orv::controls {

struct MessageBoxInfo {
    HWND box;
    HWND owner;
    std::string caption;
    std::string text;
    bool owner_visible;  // whether the owner was showing when the box came up
    std::vector<std::string> lines;  // the text as shown: wrapped and cut to the screen
};

// Open boxes, the most recent last.
const std::vector<MessageBoxInfo>& open_message_boxes();
// Every box shown so far, in order.
const std::vector<MessageBoxInfo>& shown_message_boxes();

}  // namespace orv::controls
