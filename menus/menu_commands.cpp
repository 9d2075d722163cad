#include "menus/menus.h"

// The menu commands are still to come.
void SelectFileType(HWND, FileType) {}
void ShowParameters(HWND) {}
