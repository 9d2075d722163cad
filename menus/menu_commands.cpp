#include "menus/menus.h"

// Help and About are still to come.
void ShowHelpContents(HWND) {}
void ShowAbout(HWND) {}
