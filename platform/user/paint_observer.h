// Lets the accessibility face hear of each paint of a window.
#pragma once

#include "platform/platform.h"

namespace orv::user {

// `update` in the window's client coordinates.
using PaintObserver = void (*)(HWND hwnd, const RECT& update);
void set_paint_observer(PaintObserver observer);  // nullptr: none
PaintObserver paint_observer();

}  // namespace orv::user
