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

// Files named when the program starts (or handed to it later).
void OpenFiles(HWND hwnd, int count, char** files);
// Runs a command from the desktop's media controls; FALSE when `id` is not one.
BOOL OnMediaCommand(HWND hwnd, int id, UINT codeNotify);
