#include "player/browse/browse.h"
#include "player/menus/menus.h"
#include "player/playback/playback.h"

namespace {

// The File Type item of each kind.
const struct {
    FileType type;
    UINT idm;
} kKindItems[] = {{FT_VIDEO, IDM_VIDEO}, {FT_MIDI, IDM_MIDI}, {FT_WAVE, IDM_WAVE}};

}  // namespace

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
    for (const auto& item : kKindItems)
        CheckMenuItem(player.hMenu, item.idm, item.type == type ? MF_CHECKED : MF_UNCHECKED);
    SendMessageA(player.hwndQueue, LB_RESETCONTENT, 0, 0);
    player.fStartedQueued = 0;
    EnableWindow(player.hwndPlay, FALSE);
    EnableWindow(player.hwndSkip, FALSE);
    EnableWindow(player.hwndRemove, FALSE);
    RefreshBrowser(hwnd);
}
