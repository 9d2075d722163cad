// The engine's synthesizers: opened from the synthesizer module, and kept
// for the next MIDI device when the last one lets them go.
#include <mutex>
#include <vector>

#include "platform/fs/program_module.h"
#include "platform/modules/synth/midi_synth.h"
#include "platform/modules/gst/soundfont.h"

// Weak: null unless the synthesizer is linked into the program.
extern "C" const orv::mm::MidiSynthCalls* orv_midi_synth_calls() __attribute__((weak));

namespace orv::mm {
namespace {

// The synthesizers not in use. Never destroyed: a pipeline still stopping
// at exit may give its synthesizer back late.
struct Idle {
    std::mutex lock;
    std::vector<std::unique_ptr<MidiSynth>> synths;
};
Idle& idle() {
    static Idle& i = *new Idle;
    return i;
}

std::unique_ptr<MidiSynth> take_idle(const std::string& font) {
    Idle& i = idle();
    std::lock_guard<std::mutex> hold(i.lock);
    std::erase_if(i.synths, [&](const auto& s) { return s->font() != font; });
    if (i.synths.empty()) return nullptr;
    std::unique_ptr<MidiSynth> s = std::move(i.synths.back());
    i.synths.pop_back();
    return s;
}

void give_back(MidiSynth* s) {
    s->silence();
    Idle& i = idle();
    std::lock_guard<std::mutex> hold(i.lock);
    i.synths.emplace_back(s);
}

}  // namespace

std::unique_ptr<MidiSynth> load_midi_synth(const std::string& path) {
    static const MidiSynthCalls* const calls =
        fs::program_module_table(orv_midi_synth_calls, kMidiSynthModule, "orv_midi_synth_calls");
    return std::unique_ptr<MidiSynth>(calls ? calls->load(path) : nullptr);
}

std::shared_ptr<MidiSynth> lease_midi_synth() {
    std::optional<std::string> font = soundfont_path();
    if (!font) return nullptr;
    std::unique_ptr<MidiSynth> synth = take_idle(*font);
    if (!synth) synth = load_midi_synth(*font);
    if (!synth) return nullptr;
    synth->reset();
    return std::shared_ptr<MidiSynth>(synth.release(), give_back);
}

}  // namespace orv::mm
