// Owns: starting items, transport, the progress poll and the volume.
// May include: player/state player/desktop player/browse
//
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
void StallItem(HWND hwnd, MCIERROR error);  // the device failed under its item

// Seeking within the item that plays or is paused; nothing otherwise.
#define SEEK_STEP_MS 5000
void SeekTo(HWND hwnd, DWORD dwTo);
void SeekBy(HWND hwnd, long lOffset);
// To the point of the progress bar under client x; FALSE when nothing moved.
BOOL SeekToBarPoint(HWND hwnd, int x);
// The bar's width, 0 to 200, that reaches client x.
int BarPixel(int x);
// The Pause button, Skip and the poll as a resume leaves them.
void ShowResumed(HWND hwnd);

// Volume
void InitVolume(HWND hwnd, FileType type);
void VolumeUp(HWND hwnd);
void VolumeDown(HWND hwnd);
void RestoreWaveVolume(void);
