// The text a top-level window paints on its own client area (the labels and
// status texts that are no control): kept, while the accessibility face is
// open, as the window last showed it. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace orv::a11y {

struct PaintedText {
    POINT at{};  // client coordinates of its top left
    SIZE size{};
    std::string text;
};

// Starts or stops keeping painted text; stopping forgets it all.
void watch_painted_text(bool on);
// In paint order; empty for a window that painted none.
const std::vector<PaintedText>& painted_text_of(HWND top);

}  // namespace orv::a11y
