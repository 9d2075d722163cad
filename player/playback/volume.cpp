/*
 * Keeps one volume for both channels in player.dwVolume and moves the device output and the
 * on-screen marker along with it. InitVolume comes first: it reads the device's abilities, sets
 * the middle level and places the marker. VolumeUp and VolumeDown then go one step at a time, and
 * SetDevices picks the output from nFileType and the stored midiCaps.
 */
#include "player/playback/playback.h"

namespace {

const DWORD VOLUME_START = 0x80008000;
const DWORD VOLUME_STEP = 0x10001000;
const DWORD VOLUME_MAX = 0xF000F000;
const DWORD VOLUME_MIN = 0x10001000;

// The fraction is dropped, so 8-pixel characters give 5, and a step up and one down cancel
// exactly.
int MarkerStep(void) { return (int)(0.7 * (double)player.cxChar); }

void MoveMarker(HWND hwnd, int pixels) {
    player.rcVolMarker.left += pixels;
    player.rcVolMarker.right += pixels;
    InvalidateRect(hwnd, &player.rcVolume, TRUE);
}

// The wave output takes the volume for video and wave files; for MIDI the
// mapper does, and the wave output as well when the mapper has no volume control.
void SetDevices(void) {
    if (player.nFileType == FT_MIDI) {
        midiOutSetVolume((HMIDIOUT)(UINT_PTR)MIDI_MAPPER, player.dwVolume);
        if (!(player.midiCaps.dwSupport & MIDICAPS_VOLUME)) waveOutSetVolume((HWAVEOUT)0, player.dwVolume);
    } else {
        waveOutSetVolume((HWAVEOUT)0, player.dwVolume);
    }
}

}  // namespace

void InitVolume(HWND hwnd, FileType type) {
    BOOL canSet;
    // Goes by `type`, since SelectFileType stores nFileType only after this call.
    if (type == FT_MIDI) {
        midiOutGetDevCapsA(MIDI_MAPPER, &player.midiCaps, sizeof player.midiCaps);
        canSet = (player.midiCaps.dwSupport & MIDICAPS_VOLUME) != 0;
    } else {
        waveOutGetDevCapsA(0, &player.waveCaps, sizeof player.waveCaps);
        canSet = (player.waveCaps.dwSupport & WAVECAPS_VOLUME) != 0;
    }
    player.dwVolume = VOLUME_START;
    if (canSet) {
        if (type == FT_MIDI)
            midiOutSetVolume((HMIDIOUT)(UINT_PTR)MIDI_MAPPER, VOLUME_START);
        else
            waveOutSetVolume((HWAVEOUT)0, VOLUME_START);
    } else if (type == FT_VIDEO) {
        MessageBoxA(hwnd, "Cannot set avi output volume.", "Avi Video Error", MB_OK);
    } else if (type == FT_WAVE) {
        MessageBoxA(hwnd, "Cannot set waveaudio output volume.", "WaveAudio Error", MB_OK);
    }
    int cxBorder = GetSystemMetrics(SM_CXBORDER);
    player.rcVolMarker.left = 28 * player.cxChar - 2 * cxBorder;
    player.rcVolMarker.right = 28 * player.cxChar + 2 * cxBorder;
    // At start-up rcVolume is not set yet, so nothing is invalidated.
    InvalidateRect(hwnd, &player.rcVolume, TRUE);
}

void VolumeUp(HWND hwnd) {
    // Equality is enough because seven steps from 0x8000 land exactly on 0xF000; one more would
    // carry the low half into the high one.
    if (player.dwVolume == VOLUME_MAX) {
        MessageBoxA(hwnd, "Maximum volume reached", "Volume", MB_OK);
        return;
    }
    player.dwVolume += VOLUME_STEP;
    SetDevices();
    MoveMarker(hwnd, MarkerStep());
}

void VolumeDown(HWND hwnd) {
    // Seven steps down from the start end at 0x1000, so the lowest level is 1, not 0.
    if (player.dwVolume == VOLUME_MIN) {
        MessageBoxA(hwnd, "Minimum volume reached", "Volume", MB_OK);
        return;
    }
    player.dwVolume -= VOLUME_STEP;
    SetDevices();
    MoveMarker(hwnd, -MarkerStep());
}

void RestoreWaveVolume(void) { waveOutSetVolume((HWAVEOUT)0, VOLUME_START); }
