#include "player/browse/browse.h"

// Reads entry `index` of a list into a MAX_PATH-byte buffer, only when it fits.
BOOL ReadListEntry(HWND hwndList, int index, char* buffer) {
    LRESULT length = SendMessageA(hwndList, LB_GETTEXTLEN, (WPARAM)index, 0);
    if (length == LB_ERR || length >= MAX_PATH) return FALSE;
    return SendMessageA(hwndList, LB_GETTEXT, (WPARAM)index, (LPARAM)buffer) != LB_ERR;
}
