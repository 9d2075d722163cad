// Owns: WinMain, MainWndProc and its handlers, command dispatch, the files handed over, the desktop's media commands.
// May include: player/state player/desktop player/resources player/browse player/playback player/menus
//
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

// A file handed to the player: its name as given, and why the platform
// refused it before the player looked at it (MCO_OPEN when it did not).
typedef struct {
    const char* szName;
    DWORD dwRefused;
} HANDEDFILE;

// How many files handed over are looked at in one go.
#define HANDOFF_CHUNK 256

// Files handed to the player: named when it starts, handed to it later by
// another copy or the desktop, or dropped on the window (then a folder
// queues its files). Each part is gathered, then the hand-off finished:
// the queue started when it was idle, and one box names every file not opened.
void GatherFiles(HWND hwnd, int count, const HANDEDFILE* files, BOOL fQueueFolders);
void FinishHandOff(HWND hwnd);
void OpenCommandLine(HWND hwnd, int count, char** args);
// Runs a command from the desktop's media controls; FALSE when `id` is not one.
BOOL OnMediaCommand(HWND hwnd, int id, UINT codeNotify);
// Runs a media key's command (APPCOMMAND_*); FALSE when it is none the player takes.
BOOL OnAppCommand(HWND hwnd, int command);
