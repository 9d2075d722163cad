// Owns: the menu commands: file type, parameters, help and About.
// May include: player/state player/desktop player/resources player/browse player/playback
//
// The menu command handlers.
#pragma once

#include "player/state/player_state.h"

void SelectFileType(HWND hwnd, FileType type);
void ShowParameters(HWND hwnd);
void ShowHelpContents(HWND hwnd);
void ShowAbout(HWND hwnd);
