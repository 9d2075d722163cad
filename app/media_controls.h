// The player offered to the desktop's media keys and sound menu: the
// desktop's requests arrive as commands, and the player's state goes out.
#pragma once

#include "app/player_state.h"

// Commands IDM_MEDIA_FIRST + MCC_PLAYPAUSE ... + MCC_VOLUME come from the desktop.
#define IDM_MEDIA_FIRST 0x7000

void StartMediaControls(HWND hwnd);
void StopMediaControls(void);
// Runs a command from the desktop; FALSE when `id` is not one.
BOOL OnMediaCommand(HWND hwnd, int id, UINT codeNotify);
// Tells the desktop what the player shows now.
void PublishMediaState(void);
