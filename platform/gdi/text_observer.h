// Lets the accessibility face hear of the text drawn into a window.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace orv::gdi {

// `at` in the window's client coordinates; `size` the text's extent.
using TextObserver = void (*)(HWND window, POINT at, std::string_view text, SIZE size);
void set_text_observer(TextObserver observer);  // nullptr: none
TextObserver text_observer();

}  // namespace orv::gdi
