// Update regions, paint messages and presenting surfaces.
#pragma once

#include "platform/user/window.h"

namespace orv::user {

// Marks the whole window, and every visible descendant, to be drawn anew.
void invalidate_tree(Window* w, bool erase);
// A WM_PAINT for the first visible window with something to draw.
bool next_paint_message(MSG& msg);
// Notes that part of a top-level surface changed (surface coordinates).
void mark_dirty(Window* top, const RECT& surface_rect);
void mark_nonclient_dirty(Window* top);
// Shows every changed surface through its native window.
void present_all();
// Drops what the paint code holds for a window that goes away.
void forget_paint_state(Window* w);

// Where a window's drawing may land on its top-level surface: its client
// area, within every ancestor's, less the areas of its visible children.
gdi::Region visible_region(const Window* w);

}  // namespace orv::user
