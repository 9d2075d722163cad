#include "browse/browse.h"
#include "menus/menus.h"
#include "playback/playback.h"

// Switches the kind of media file: playback stops, the volume returns to the
// middle, the queue empties and the browser lists the new kind in the same folder.
void SelectFileType(HWND hwnd, FileType type) {
    SendMessageA(hwnd, WM_COMMAND, IDC_STOP, 0);
    if (type == FT_MIDI && midiOutGetNumDevs() == 0) {
        MessageBoxA(hwnd, "No midi output devices found.", "Midi Error", MB_OK);
        return;
    }
    InitVolume(hwnd, type);
    player.nFileType = type;
    CheckMenuItem(player.hMenu, IDM_PARAMETERS + type, MF_CHECKED);
    for (int other = FT_VIDEO; other <= FT_WAVE; ++other)
        if (other != type) CheckMenuItem(player.hMenu, IDM_PARAMETERS + other, MF_UNCHECKED);
    SendMessageA(player.hwndQueue, LB_RESETCONTENT, 0, 0);
    EnableWindow(player.hwndPlay, FALSE);
    EnableWindow(player.hwndSkip, FALSE);
    EnableWindow(player.hwndRemove, FALSE);
    RefreshBrowser(hwnd);
}
