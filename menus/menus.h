// The menu command handlers.
#pragma once

#include "app/player_state.h"

void SelectFileType(HWND hwnd, FileType type);
void ShowParameters(HWND hwnd);
void ShowHelpContents(HWND hwnd);
void ShowAbout(HWND hwnd);
