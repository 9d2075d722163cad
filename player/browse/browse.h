// Owns: the file browser, the play queue, the keys of their lists, the queue list's procedure and the title peek.
// May include: player/state player/desktop player/resources
//
// The file browser and the play queue.
#pragma once

#include "player/state/player_state.h"

// File browser
void RefreshBrowser(HWND hwndMain);
void ListMediaFiles(void);
void OpenBrowserEntry(HWND hwndMain);
// The full path of a browser entry's text: the current folder, a backslash
// unless it ends with one (a drive's root), and the text. A queue entry
// lower-cases the folder up to its first blank (fLowerFolder); a direct play
// takes it as the platform reports it. Into szPath, MAX_PATH bytes, which
// may be szName itself; FALSE, and szPath unchanged, when it would not fit.
BOOL EntryPath(char* szPath, const char* szName, BOOL fLowerFolder);

// Play queue
int QueueCount(void);
BOOL ReadListEntry(HWND hwndList, int index, char* buffer);
BOOL AppendQueueEntry(void);
void AddOneFile(void);
BOOL QueueFullPath(const char* szPath);
void AddAllFiles(HWND hwndMain);
int QueueFolder(HWND hwndMain, const char* szFolder);
void RemoveQueueEntry(HWND hwndMain);
void ClearQueue(HWND hwndMain);
LRESULT CALLBACK QueueListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void StartTitlePeek(HWND hwndQueue);
void EndTitlePeek(HWND hwndMain);

// Keys of the lists, sent on as the mouse's messages
LRESULT BrowserDialogCode(LRESULT code, LPARAM lParam);  // Enter is the browser's own
void BrowserKey(HWND hwnd, WPARAM wParam);               // Enter: the double-click
void QueueKey(HWND hwnd, WPARAM wParam);                 // Delete: "<<"
