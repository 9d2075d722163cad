#include "player/menus/menus.h"

// Opens the help file at its contents; the viewer tells of a missing file itself.
void ShowHelpContents(HWND hwnd) { WinHelpA(hwnd, "orvelline.hlp", HELP_CONTENTS, 0); }
