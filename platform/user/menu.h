// Menu objects: the items of a menu bar or popup, loaded from a template.
// menus/ draws and tracks them.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

struct HMENU__ {
    struct Item {
        UINT flags = 0;  // MF_POPUP, MF_CHECKED, MF_GRAYED, MF_HELP, MF_SEPARATOR
        UINT id = 0;
        std::string text;  // with its '&' mnemonic marker and '\t' accelerator text
        HMENU popup = nullptr;
    };
    std::vector<Item> items;
};

namespace orv::user {

using Menu = HMENU__;

// The live menu behind a handle, or nullptr.
Menu* lookup_menu(HMENU h);
// The item with command `id` in `menu` or its popups; nullptr when none.
Menu::Item* find_menu_command(Menu* menu, UINT id);
// The mnemonic letter of an item text ("&File" gives 'f'), or 0.
char menu_mnemonic(const std::string& text);

}  // namespace orv::user
