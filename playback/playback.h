// Starting items, transport, the progress poll and the volume.
#pragma once

#include "app/player_state.h"

// Starting an item
void PlayQueueTop(HWND hwnd);
LRESULT CALLBACK FilesListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Transport and automatic advance
void PauseResume(HWND hwnd);
void SkipItem(HWND hwnd);
void StopPlayback(HWND hwnd);
void ExitPlayer(HWND hwnd);
void PollProgress(HWND hwnd);

// Volume
void InitVolume(HWND hwnd, FileType type);
void VolumeUp(HWND hwnd);
void VolumeDown(HWND hwnd);
void RestoreWaveVolume(void);
