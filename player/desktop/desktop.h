// Owns: what the desktop's media controls are told of the player, and the volume levels they are told in.
// May include: player/state
//
// What the desktop's media keys and sound menu are told: the player's state
// goes out from here; the desktop's requests come back as commands
// IDM_MEDIA_FIRST + MCC_PLAYPAUSE ... + MCC_VOLUME, run by OnMediaCommand.
#pragma once

#include "player/state/player_state.h"

#define VOLUME_LEVELS 15

void StartMediaControls(HWND hwnd);
void StopMediaControls(void);
// Tells the desktop what the player shows now.
void PublishMediaState(void);
// The volume step shown, 1 to VOLUME_LEVELS.
int VolumeLevel(void);
