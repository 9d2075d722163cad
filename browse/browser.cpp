#include "browse/browse.h"

// The browser's listing and navigation are still to come.
void RefreshBrowser(HWND) {}
void ListMediaFiles(void) {}
void OpenBrowserEntry(HWND) {}
