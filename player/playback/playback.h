// Starting items, transport, the progress poll and the volume.
#pragma once

#include "player/state/player_state.h"

// Starting an item
void PlayQueueTop(HWND hwnd);
LRESULT CALLBACK FilesListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ResetProgressBar(HWND hwnd);
void ReadWaveHeader(void);
void FormatLength(void);
// Shared by both starts: the device commands on szFile, each giving its result.
const char* DeviceType(void);
MCIERROR OpenItem(void);
MCIERROR SetMilliseconds(void);
MCIERROR QueryLength(DWORD* length);
MCIERROR PlayItem(HWND hwnd);  // closes the device when the play fails
// Now playing shown, the progress poll armed and the flags of a started item.
void MarkStarted(HWND hwnd, int direct);
void SetBaseName(void);
void ReportMediaError(HWND hwnd, const char* caption);
void EmptyLength(HWND hwnd);

// Transport and automatic advance
void PauseResume(HWND hwnd);
void SkipItem(HWND hwnd);
void StopPlayback(HWND hwnd);
void ExitPlayer(HWND hwnd);
void PollProgress(HWND hwnd);
void FinishItem(HWND hwnd);
void DeleteFinishedEntry(void);

// Volume
void InitVolume(HWND hwnd, FileType type);
void VolumeUp(HWND hwnd);
void VolumeDown(HWND hwnd);
void RestoreWaveVolume(void);
