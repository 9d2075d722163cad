// The MIDI reader on arbitrary bytes held in memory: what it answers must
// be a sequence in time order within its length, and the synthesizer must
// take every event of it.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_target.h"
#include "platform/formats/format_checks.h"
#include "platform/formats/midi_file.h"
#include "platform/modules/synth/midi_synth.h"
#include "platform/modules/gst/soundfont.h"

namespace {

std::unique_ptr<orv::mm::MidiSynth> synth;

bool well_formed(const orv::mm::MidiEvent& e, const orv::mm::MidiSequence& s) {
    if (e.status == orv::mm::kMidiSysex) return uint64_t(e.sysex_at) + e.sysex_size <= s.sysex.size();
    return e.status >= 0x80 && e.status < 0xF0 && e.data1 < 0x80 && e.data2 < 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (auto font = orv::mm::soundfont_path()) synth = orv::mm::load_midi_synth(*font);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const orv::mm::MemorySource src({data, size});
    orv::mm::MidiSequence sequence;
    const MCIERROR error = orv::mm::read_midi_file(src, sequence);
    if (error != orv::mm::check_midi(src)) std::abort();  // the check reads the file as the reader does
    if (error && (!sequence.events.empty() || sequence.length_us)) std::abort();
    uint64_t last = 0;
    for (const orv::mm::MidiEvent& e : sequence.events) {
        if (e.time_us < last || e.time_us > sequence.length_us || !well_formed(e, sequence)) std::abort();
        last = e.time_us;
    }
    if (!synth || error) return 0;
    synth->reset();
    float block[2 * 64];
    for (const orv::mm::MidiEvent& e : sequence.events) synth->send(e, sequence);
    synth->render(block, 64);
    return 0;
}
