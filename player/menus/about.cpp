#include <cstdio>

#include "player/menus/menus.h"

// The program, what it plays, and the media engine as the running library names itself.
void ShowAbout(HWND hwnd) {
    char szEngine[64];
    if (mciSendStringA("info waveaudio product", szEngine, sizeof szEngine, NULL) != 0 || szEngine[0] == '\0')
        snprintf(szEngine, sizeof szEngine, "an unknown media engine");
    char szAbout[256];
    snprintf(szAbout, sizeof szAbout,
             "%s %s\n\nPlays wave audio (.wav), MIDI sequences (.mid) and video clips (.avi)\n"
             "from a play queue.\n\nMedia engine: %s",
             szAppName, ORV_VERSION, szEngine);
    MessageBoxA(hwnd, szAbout, "About Orvelline", MB_OK);
}
