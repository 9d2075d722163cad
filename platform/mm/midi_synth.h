// The General MIDI synthesizer of the session: FluidSynth with the sound
// font loaded once and kept, its samples read only for the instruments in use.
#pragma once

#include <fluidsynth/types.h>

#include <memory>
#include <string>

#include "platform/mm/midi_file.h"

namespace orv::mm {

class MidiSynth {
public:
    static constexpr int kRate = 44100;

    // Nullptr when the sound font at `path` does not load.
    static std::unique_ptr<MidiSynth> load(const std::string& path);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    const std::string& font() const { return font_; }
    // Back to the state after loading: no note sounding, every program,
    // controller and setting as a General MIDI reset leaves it.
    void reset();
    // Reset, and rendered on until nothing more sounds.
    void silence();
    void send(const MidiEvent& e, const MidiSequence& sequence);
    // Interleaved stereo samples.
    void render(float* out, int frames);

private:
    MidiSynth(fluid_settings_t* settings, fluid_synth_t* synth, std::string font);
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
    std::string font_;
    uint64_t rendered_ = 0;  // frames
};

// A synthesizer of the session with the current sound font, reset; made at
// the first need (nullptr when it cannot be), and kept for the next one when
// the last holder lets it go.
std::shared_ptr<MidiSynth> lease_midi_synth();

}  // namespace orv::mm
