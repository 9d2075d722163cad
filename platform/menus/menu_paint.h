// Drawing the menu bar and its popups onto a top-level surface in the
// classic look: menu colours, system font, underlined mnemonics.
#pragma once

#include <vector>

#include "platform/gdi/surface.h"
#include "platform/menus/menu_layout.h"

namespace orv::menus {

// The bar across the top `height` rows of `s`; `highlighted` is an item
// index or -1.
void draw_menu_bar(gdi::Surface& s, int height, const Menu& bar, const std::vector<RECT>& items, int highlighted);
// A popup with its 3-D frame; `selected` is an item index or -1.
void draw_popup(gdi::Surface& s, const Menu& menu, const PopupLayout& layout, int selected);

}  // namespace orv::menus
