/*
 * Derives the sizes from the font scale: at scale 2 the caption is 38 and each frame side 8.
 */
#include "platform/user/metrics.h"

#include "platform/gdi/font.h"
#include "platform/platform.h"

namespace orv::user {

int caption_height() { return 19 * gdi::Font::scale(); }
int frame_width() { return 4 * gdi::Font::scale(); }
int menu_bar_height() { return 19 * gdi::Font::scale(); }

}  // namespace orv::user

int WINAPI GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXBORDER:
    case SM_CYBORDER: return orv::gdi::Font::scale();
    default: return 0;
    }
}
