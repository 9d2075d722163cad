// Resources of the small programs the platform tests run.
#include "platform/platform.h"

namespace {

// A flattened tree: the entries after an MF_POPUP are its items, up to the one marked MF_END. On
// Help itself that mark ends the menu bar.
const MENUITEMTEMPLATEA kMenu[] = {
    {MF_STRING, 11, "&Run"},
    {MF_POPUP, 0, "&Kind"},
    {MF_STRING, 21, "&One"},
    {MF_STRING, 22, "&Two"},
    {MF_STRING | MF_END, 23, "T&hree"},
    {MF_POPUP | MF_HELP | MF_END, 0, "&Help"},
    {MF_STRING, 31, "Contents\tF1"},
    {MF_STRING | MF_END, 32, "About"},
};

// Without FVIRTKEY the key is a character code, and 1 is what Ctrl+A produces.
const ACCEL kAccel[] = {
    {0, 1, 32},
    {FVIRTKEY, VK_F1, 31},
};

const DWORD kPalette[16] = {0, 0xFF0000, 0x00FF00, 0x0000FF};
const char* const kRows[2] = {"0123", "3210"};
const ICONTEMPLATEA kIcon = {4, 2, kPalette, kRows};

}  // namespace

extern const RESOURCEENTRYA g_ResourceTable[] = {
    {RT_MENU_TEMPLATE, "test_Menu", kMenu, int(sizeof(kMenu) / sizeof(kMenu[0]))},
    {RT_ACCELERATOR_TABLE, "test_Accel", kAccel, 2},
    {RT_ICON_TEMPLATE, "TestIcon", &kIcon, 1},
    {0, nullptr, nullptr, 0},
};
