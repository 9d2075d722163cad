/*
 * Joins the current folder and a name in a local buffer and copies to szPath last, so a failure
 * leaves it as it was.
 */
#include <cstring>

#include "player/browse/browse.h"
#include "player/state/texts.h"

BOOL EntryPath(char* szPath, const char* szName, BOOL fLowerFolder) {
    char szJoined[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof szJoined, szJoined);
    if (length == 0 || length >= sizeof szJoined) return FALSE;
    if (fLowerFolder) LowerAscii(szJoined, ' ');
    const char* separator = szJoined[length - 1] == '\\' ? "" : "\\";
    // The sum may reach 259, leaving one byte for the terminator.
    if (length + strlen(separator) + strlen(szName) >= sizeof szJoined) return FALSE;
    strcat(szJoined, separator);
    strcat(szJoined, szName);
    strcpy(szPath, szJoined);
    return TRUE;
}
