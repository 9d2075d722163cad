// The program's output levels: wave output (waveaudio and avivideo devices)
// and the MIDI mapper (sequencer devices). A volume word holds the left
// level in its low 16 bits, the right in its high 16; 0xFFFF is unity.
#pragma once

#include "platform/mm/engine.h"

namespace orv::mm {

Gain gain_from_word(DWORD word);
Gain gain_for(DeviceKind kind);

// Sets a level and applies it at once to every open device it concerns.
void set_wave_volume(DWORD word);
void set_midi_volume(DWORD word);
DWORD wave_volume();
DWORD midi_volume();

}  // namespace orv::mm
