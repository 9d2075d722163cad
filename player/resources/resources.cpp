/*
 * Defines the menu and the accelerator keys and lists them with the icon, by type and name, in one
 * table that ends with a zero entry.
 */
#include "player/resources/resources.h"

#include "player/state/ids.h"

namespace {

// A flat list: MF_POPUP opens a submenu and MF_END marks the last item of its level, so Help ends
// the bar and About ends Help.
const MENUITEMTEMPLATEA kMenu[] = {
    {MF_STRING, IDM_PARAMETERS, "&Parameters"},
    {MF_POPUP, 0, "&File Type"},
    {MF_STRING, IDM_VIDEO, "Video (.avi)"},
    {MF_STRING, IDM_MIDI, "Midi (.mid)"},
    {MF_STRING | MF_END, IDM_WAVE, "Wave (.wav)"},
    {MF_POPUP | MF_HELP | MF_END, 0, "&Help"},
    {MF_STRING, IDM_CONTENTS, "Contents\tF1"},
    {MF_STRING | MF_END, IDM_ABOUT, "About"},
};

const ACCEL kAccel[] = {
    {0, 1, IDM_ABOUT},                         // Ctrl+A, as character 1
    {FVIRTKEY | FNOINVERT, VK_F1, IDM_CONTENTS},
    {FVIRTKEY | FCONTROL | FNOINVERT, VK_LEFT, IDM_SEEK_BACK},
    {FVIRTKEY | FCONTROL | FNOINVERT, VK_RIGHT, IDM_SEEK_FORWARD},
    {FVIRTKEY | FCONTROL | FNOINVERT, VK_HOME, IDM_SEEK_START},
};

}  // namespace

extern const RESOURCEENTRYA g_ResourceTable[] = {
    {RT_MENU_TEMPLATE, "orvelline_Menu", kMenu, int(sizeof(kMenu) / sizeof(kMenu[0]))},
    {RT_ACCELERATOR_TABLE, "orvelline_Accel", kAccel, int(sizeof(kAccel) / sizeof(kAccel[0]))},
    {RT_ICON_TEMPLATE, "Icon", &kIcon, 1},
    {0, nullptr, nullptr, 0},
};
