// Owns: the FluidSynth synthesizer module, and the interface the engine opens it by.
// May include: platform/formats
//
// The General MIDI synthesizer of the session. FluidSynth lives in a module
// of its own (it brings some sixty libraries), opened at the first MIDI
// device, so that playing a wave or video file never loads it.
#pragma once

#include <memory>
#include <string>

#include "platform/formats/midi_file.h"

namespace orv::mm {

class MidiSynth {
public:
    static constexpr int kRate = 44100;

    virtual ~MidiSynth() = default;
    virtual const std::string& font() const = 0;
    // Back to the state after loading: no note sounding, every program,
    // controller and setting as a General MIDI reset leaves it.
    virtual void reset() = 0;
    // Reset, and rendered on until nothing more sounds.
    virtual void silence() = 0;
    // Channels outside `channels` (a bit each) lose their instrument until
    // the next reset, and the font's samples only they held are let go.
    virtual void keep_channels(uint16_t channels) = 0;
    virtual void send(const MidiEvent& e, const MidiSequence& sequence) = 0;
    // Interleaved stereo samples.
    virtual void render(float* out, int frames) = 0;
};

inline constexpr const char* kMidiSynthModule = "orvelline-synth.so";

struct MidiSynthCalls {
    // Nullptr when the sound font at `path` does not load.
    MidiSynth* (*load)(const std::string& path);
};

// A synthesizer with the sound font at `path`, made by the module; nullptr
// when the module cannot be opened or the font does not load.
std::unique_ptr<MidiSynth> load_midi_synth(const std::string& path);

// A synthesizer of the session with the current sound font, reset; made at
// the first need (nullptr when it cannot be), and kept for the next one when
// the last holder lets it go.
std::shared_ptr<MidiSynth> lease_midi_synth();

// Makes the synthesizer with the current sound font on a thread of its own,
// for the next lease to take (which waits for it), after running `first`
// there; nothing when one is ready or being made.
void prepare_midi_synth(void (*first)());

}  // namespace orv::mm

// The synthesizer module's one entry point.
extern "C" const orv::mm::MidiSynthCalls* orv_midi_synth_calls();
