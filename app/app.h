// The main window's procedure and its message handlers.
#pragma once

#include "app/player_state.h"

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

BOOL OnCreate(HWND hwnd);
void OnDestroy(HWND hwnd);
void OnPaint(HWND hwnd);
void OnGetMinMaxInfo(HWND hwnd, MINMAXINFO* mmi);
void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify);
void OnTimer(HWND hwnd, UINT id);

// Enables or disables Play, Pause, Skip, Stop and Remove together.
void SetTransportButtons(BOOL play, BOOL pause, BOOL skip, BOOL stop, BOOL remove);

// Files named when the program starts (or handed to it later).
void OpenFiles(HWND hwnd, int count, char** files);
