// The file browser and the play queue.
#pragma once

#include "app/player_state.h"

// File browser
void RefreshBrowser(HWND hwndMain);
void ListMediaFiles(void);
void OpenBrowserEntry(HWND hwndMain);

// Play queue
void AppendQueueEntry(void);
void AddAllFiles(HWND hwndMain);
void RemoveQueueEntry(HWND hwndMain);
void ClearQueue(HWND hwndMain);
LRESULT CALLBACK QueueListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void EndTitlePeek(HWND hwndMain);
