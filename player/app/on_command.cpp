/*
 * Turns button clicks, menu items, accelerators and list double clicks into calls on the player.
 * Double clicks are recognised by control and notification code, the rest by id. Each call ends by
 * publishing the media state, whatever the command did.
 */
#include "player/app/app.h"
#include "player/browse/browse.h"
#include "player/desktop/desktop.h"
#include "player/menus/menus.h"
#include "player/playback/playback.h"

void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify) {
    if (hwndCtl == player.hwndFiles && codeNotify == LBN_DBLCLK) {
        OpenBrowserEntry(hwnd);
        EndTitlePeek(hwnd);
    }
    if (hwndCtl == player.hwndQueue && codeNotify == LBN_DBLCLK) {
        ClearQueue(hwnd);
        EndTitlePeek(hwnd);
    }

    switch (id) {
    case IDC_PLAY: PlayQueueTop(hwnd); break;
    case IDC_PAUSE: PauseResume(hwnd); break;
    case IDC_SKIP: SkipItem(hwnd); break;
    case IDC_STOP: StopPlayback(hwnd); break;
    case IDC_EXIT: ExitPlayer(hwnd); break;
    // Add reuses the double-click branch above by passing the files list and LBN_DBLCLK. The inner
    // call publishes the state too, so this happens twice.
    case IDC_ADD: OnCommand(hwnd, 0, player.hwndFiles, LBN_DBLCLK); break;
    case IDC_REMOVE: RemoveQueueEntry(hwnd); break;
    case IDC_VOLUP: VolumeUp(hwnd); break;
    case IDC_VOLDOWN: VolumeDown(hwnd); break;
    case IDC_ADDALL: AddAllFiles(hwnd); break;
    case IDM_PARAMETERS: ShowParameters(hwnd); break;
    case IDM_VIDEO: SelectFileType(hwnd, FT_VIDEO); break;
    case IDM_MIDI: SelectFileType(hwnd, FT_MIDI); break;
    case IDM_WAVE: SelectFileType(hwnd, FT_WAVE); break;
    case IDM_CONTENTS: ShowHelpContents(hwnd); break;
    case IDM_ABOUT: ShowAbout(hwnd); break;
    case IDM_SEEK_BACK: SeekBy(hwnd, -SEEK_STEP_MS); break;
    case IDM_SEEK_FORWARD: SeekBy(hwnd, SEEK_STEP_MS); break;
    case IDM_SEEK_START: SeekTo(hwnd, 0); break;
    // codeNotify is passed on because a volume request carries the wanted level in it.
    default: OnMediaCommand(hwnd, id, codeNotify); break;
    }
    PublishMediaState();
}
