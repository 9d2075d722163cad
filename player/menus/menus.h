// Owns: the menu commands.
// May include: player/state player/browse player/playback
//
// The menu command handlers.
#pragma once

#include "player/state/player_state.h"

void SelectFileType(HWND hwnd, FileType type);
void ShowParameters(HWND hwnd);
void ShowHelpContents(HWND hwnd);
void ShowAbout(HWND hwnd);
