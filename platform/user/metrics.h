// Sizes of the parts of a top-level window that the desktop draws or that
// the platform draws outside the client area, at the current scale.
#pragma once

namespace orv::user {

int caption_height();   // counted in the outer size, drawn by the desktop
int frame_width();      // each side
int menu_bar_height();  // drawn by the platform above the client area

}  // namespace orv::user
