#include "playback/playback.h"

// Volume stepping is still to come.
void InitVolume(HWND, FileType) {}
void VolumeUp(HWND) {}
void VolumeDown(HWND) {}

void RestoreWaveVolume(void) { waveOutSetVolume((HWAVEOUT)0, 0x80008000); }
