#include <cstring>

#include "player/menus/menus.h"
#include "player/state/texts.h"

// The recorded format of the last wave file, or the name of the last item.
void ShowParameters(HWND hwnd) {
    if (player.nFileType == FT_WAVE) {
        MessageBoxA(hwnd, player.szWaveInfo, player.szCurrentName, MB_OK);
        return;
    }
    // A long name is cut to the buffer.
    strcpy(player.szMessage, "Currently playing: ");
    AppendCut(player.szMessage, sizeof player.szMessage, player.szCurrentName);
    MessageBoxA(hwnd, player.szMessage, "Orvelline", MB_OK);
}
