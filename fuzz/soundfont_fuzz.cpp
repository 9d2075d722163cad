// The sound font check on arbitrary bytes; what it passes, the synthesizer
// loads and plays a note with, as a MIDI device would.
#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_dir.h"
#include "platform/formats/soundfont_check.h"
#include "platform/modules/synth/midi_synth.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (orv::mm::soundfont_fault(orv::mm::MemorySource({data, size}))) return 0;
    const std::string path = orv::fuzz::write_input("font.sf2", data, size);
    if (std::unique_ptr<orv::mm::MidiSynth> synth = orv::mm::load_midi_synth(path)) {
        static const orv::mm::MidiSequence none;
        float out[2 * 256];
        synth->send({0, 0x90, 69, 100}, none);
        synth->render(out, 256);
    }
    return 0;
}
