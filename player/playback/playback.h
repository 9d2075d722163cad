// Owns: starting items, the browser list's procedure (direct play), transport, the progress poll, seeking, the volume.
// May include: player/state player/desktop player/resources player/browse
//
// Starting items, transport, the progress poll and the volume.
#pragma once

#include "player/state/player_state.h"

// The progress bar's width at the end of an item, in pixels, and the period
// of the poll that moves it, in milliseconds.
#define BAR_PIXELS 200
#define POLL_PERIOD_MS 1000

// Starting an item
void PlayQueueTop(HWND hwnd);
LRESULT CALLBACK FilesListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Direct play: the right-button release in the browser, while nothing plays.
LRESULT PlayBrowserFile(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ResetProgressBar(HWND hwnd);
void ReadWaveHeader(void);
void FormatLength(void);
void InvalidateLength(HWND hwnd);
// Shared by both starts: the device commands on szFile; the caption of the
// step that failed, or NULL. `direct` tells a direct play from the queue's start.
const char* StartDevice(HWND hwnd, int direct);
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
// The bar's width, 0 to BAR_PIXELS, that reaches client x.
int BarPixel(int x);
// The Pause button, Skip and the poll as a resume leaves them.
void ShowResumed(HWND hwnd);

// Volume
void InitVolume(HWND hwnd, FileType type);
void VolumeUp(HWND hwnd);
void VolumeDown(HWND hwnd);
void RestoreWaveVolume(void);
