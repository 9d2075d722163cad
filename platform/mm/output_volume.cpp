/*
 * Keeps one volume word for MIDI devices and one for the other kinds. A setter stores its word
 * before calling apply, which reads it back through gain_for for the matching open devices.
 */
#include "platform/mm/output_volume.h"

#include "platform/mm/device_registry.h"

namespace orv::mm {
namespace {

constexpr DWORD kFullVolume = 0xFFFFFFFF;
DWORD wave_word = kFullVolume;
DWORD midi_word = kFullVolume;

bool uses_midi_level(DeviceKind kind) { return kind == DeviceKind::Midi; }

void apply(bool midi) {
    for (MCIDEVICEID id : open_devices()) {
        MediaDevice* d = find_device(id);
        if (uses_midi_level(d->kind) == midi) d->stream->set_gain(gain_for(d->kind));
    }
}

}  // namespace

// Dividing by 65535 makes 0xFFFF exactly 1.0; 0x80000000 gives left 0 and right about 0.5.
Gain gain_from_word(DWORD word) { return {(word & 0xFFFF) / 65535.0, (word >> 16) / 65535.0}; }

Gain gain_for(DeviceKind kind) { return gain_from_word(uses_midi_level(kind) ? midi_word : wave_word); }

void set_wave_volume(DWORD word) {
    wave_word = word;
    apply(false);
}

void set_midi_volume(DWORD word) {
    midi_word = word;
    apply(true);
}

DWORD wave_volume() { return wave_word; }
DWORD midi_volume() { return midi_word; }

}  // namespace orv::mm
