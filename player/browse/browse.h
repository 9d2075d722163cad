// Owns: the file browser and the play queue.
// May include: player/state
//
// The file browser and the play queue.
#pragma once

#include "player/state/player_state.h"

// The working buffer that the browser and the queue share: the text of the
// entry acted on, a root path or a queue path being built.
extern char szEntry[260];

// File browser
void RefreshBrowser(HWND hwndMain);
void ListMediaFiles(void);
void OpenBrowserEntry(HWND hwndMain);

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
void EndTitlePeek(HWND hwndMain);

// Keys of the lists, sent on as the mouse's messages
LRESULT BrowserDialogCode(LRESULT code, LPARAM lParam);  // Enter is the browser's own
void BrowserKey(HWND hwnd, WPARAM wParam);               // Enter: the double-click
void QueueKey(HWND hwnd, WPARAM wParam);                 // Delete: "<<"
