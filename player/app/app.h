// The main window's procedure and its message handlers.
#pragma once

#include "player/state/player_state.h"

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

BOOL OnCreate(HWND hwnd);
void OnDestroy(HWND hwnd);
void OnPaint(HWND hwnd);
void OnGetMinMaxInfo(HWND hwnd, MINMAXINFO* mmi);
void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify);
void OnTimer(HWND hwnd, UINT id);
void OnDropFiles(HWND hwnd, HDROP hDrop);
void OnLButtonDown(HWND hwnd, int x, int y);
void OnMouseMove(HWND hwnd, int x);
void OnLButtonUp(HWND hwnd, int x);
void OnCaptureChanged(void);

// Files named when the program starts (or handed to it later, or dropped
// on the window: then a folder queues its files).
void OpenFiles(HWND hwnd, int count, char** files, BOOL fQueueFolders);
// Runs a command from the desktop's media controls; FALSE when `id` is not one.
BOOL OnMediaCommand(HWND hwnd, int id, UINT codeNotify);
