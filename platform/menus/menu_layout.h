// Where the items of a menu bar and of its popups lie on a top-level
// surface, and how an item's text splits into what is drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/user/menu.h"

namespace orv::menus {

using user::Menu;

// "&Open\tCtrl+O" gives the label "Open" with its mnemonic at byte 0 (one
// byte long) and the accelerator text "Ctrl+O"; "&&" stands for '&'.
struct MenuLabel {
    std::string text;
    int mnemonic_at = -1;  // byte offset in `text`, -1 for none
    int mnemonic_len = 0;  // bytes of the mnemonic character
    std::string accel;
};
MenuLabel split_menu_text(std::string_view text);

// Not a separator, not greyed or disabled.
bool menu_item_enabled(const Menu::Item& item);
// Whether a popup's item can be chosen: enabled and a command.
bool popup_item_choosable(const Menu::Item& item);

// The bar items' rectangles, left to right from x = 0; an MF_HELP item and
// every item after it end at the right edge of a surface `width` wide.
std::vector<RECT> layout_menu_bar(const Menu& bar, int width);

struct PopupLayout {
    RECT frame{};             // the whole popup, its 3-D frame included
    std::vector<RECT> items;  // one per item
    int check_left = 0;       // the check mark column
    int text_left = 0;        // where labels start
    int accel_right = 0;      // where accelerator texts end
};
// The popup of `menu` opened below its bar item `anchor`, kept inside a
// surface of `surface` size.
PopupLayout layout_popup(const Menu& menu, const RECT& anchor, SIZE surface);
int check_column_width();

// The index of the rectangle holding (x, y), or -1.
int rect_index_at(const std::vector<RECT>& rects, int x, int y);

}  // namespace orv::menus
