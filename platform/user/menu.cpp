/*
 * Builds menu trees from flat template arrays, finds and changes their items, and destroys them.
 * Each menu is entered in a set when created, and the API functions check a handle against that
 * set before they use it. A popup item owns its submenu, so destroying a menu destroys the tree
 * below it.
 */
#include "platform/user/menu.h"

#include <memory>
#include <span>
#include <unordered_set>

#include "platform/user/resources.h"
#include "platform/user/text_util.h"

namespace orv::user {

namespace {

std::unordered_set<Menu*>& menus() {
    static std::unordered_set<Menu*> set;
    return set;
}

Menu* new_menu() {
    Menu* m = new Menu;
    menus().insert(m);
    return m;
}

// Builds one level from `items`, starting at `pos`; returns the position
// after the level's MF_END item.
size_t build_level(Menu* menu, std::span<const MENUITEMTEMPLATEA> items, size_t pos) {
    while (pos < items.size()) {
        const MENUITEMTEMPLATEA& t = items[pos++];
        Menu::Item item;
        // MF_END just marks the end of a level in the template, so it is kept out of the flags
        // that GetMenuState returns.
        item.flags = t.mtOption & ~UINT(MF_END);
        item.id = t.mtID;
        item.text = t.mtString ? t.mtString : "";
        if (t.mtOption & MF_POPUP) {
            item.popup = new_menu();
            // A popup's items follow it directly in the array. For File (popup), Open, Exit (end),
            // Help (end), the inner call takes positions 1 and 2 and returns 3, where this level
            // goes on with Help.
            pos = build_level(item.popup, items, pos);
        }
        menu->items.push_back(std::move(item));
        // Tested after the popup's items are read, since a popup may itself be the last item of
        // its level.
        if (t.mtOption & MF_END) break;
    }
    return pos;
}

Menu::Item* find_item(Menu* menu, UINT id, UINT flags) {
    // A position counts within this one menu, while a command id is searched through the popups
    // too.
    if (flags & MF_BYPOSITION) return id < menu->items.size() ? &menu->items[id] : nullptr;
    return find_menu_command(menu, id);
}

}  // namespace

Menu* lookup_menu(HMENU h) { return menus().count(h) ? h : nullptr; }

Menu::Item* find_menu_command(Menu* menu, UINT id) {
    for (Menu::Item& item : menu->items) {
        if (item.popup) {
            // Popups are searched in place, depth first, and the first match wins. A popup item's
            // own id is not compared.
            if (Menu::Item* found = find_menu_command(item.popup, id)) return found;
        } else if (item.id == id && !(item.flags & MF_SEPARATOR)) {
            return &item;
        }
    }
    return nullptr;
}

char menu_mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return ascii_lower(text[i + 1]);
        // Skips the second half of "&&", a literal ampersand, so that "A&&B&C" gives 'c'. A lone
        // '&' at the end is ignored.
        ++i;
    }
    return 0;
}

}  // namespace orv::user

using namespace orv::user;

HMENU WINAPI LoadMenuA(HINSTANCE, LPCSTR lpMenuName) {
    const RESOURCEENTRYA* e = find_resource(RT_MENU_TEMPLATE, lpMenuName);
    if (!e || !e->data || e->count <= 0) return nullptr;
    Menu* menu = new_menu();
    build_level(menu, {static_cast<const MENUITEMTEMPLATEA*>(e->data), size_t(e->count)}, 0);
    return menu;
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    Menu* menu = lookup_menu(hMenu);
    Menu::Item* item = menu ? find_item(menu, uIDCheckItem, uCheck) : nullptr;
    if (!item) return DWORD(-1);
    DWORD previous = item->flags & MF_CHECKED;
    // Just the check bit is taken from uCheck, which also carries the lookup flag.
    item->flags = (item->flags & ~UINT(MF_CHECKED)) | (uCheck & MF_CHECKED);
    return previous;
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    Menu* menu = lookup_menu(hMenu);
    Menu::Item* item = menu ? find_item(menu, uId, uFlags) : nullptr;
    return item ? item->flags : UINT(-1);
}

BOOL WINAPI DestroyMenu(HMENU hMenu) {
    Menu* menu = lookup_menu(hMenu);
    if (!menu) return FALSE;
    // Submenus go first, while the items holding their handles still exist.
    for (Menu::Item& item : menu->items)
        if (item.popup) DestroyMenu(item.popup);
    menus().erase(menu);
    delete menu;
    return TRUE;
}
