// A Standard MIDI File read into the events a synthesizer plays, each at its
// time by the file's tempo map. The format check reads files this same way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/formats/byte_source.h"
#include "platform/platform.h"

namespace orv::mm {

constexpr uint8_t kMidiSysex = 0xF0;

struct MidiEvent {
    uint64_t time_us = 0;
    uint8_t status = 0;  // a channel message, or kMidiSysex
    uint8_t data1 = 0, data2 = 0;
    // A sysex message: its bytes in MidiSequence::sysex, without F0 and F7.
    uint32_t sysex_at = 0, sysex_size = 0;
};

struct MidiSequence {
    std::vector<MidiEvent> events;  // in the order they sound
    std::vector<uint8_t> sysex;
    uint64_t length_us = 0;  // the time of the last event, end-of-track included
};

// Formats 0 and 1 have their tracks merged in time, format 2 has them one
// after another; the file may be wrapped in RIFF RMID. Answers 0,
// MCIERR_ORV_NOT_MIDI or MCIERR_INVALID_FILE.
MCIERROR read_midi_file(const ByteSource& src, MidiSequence& out);

}  // namespace orv::mm
