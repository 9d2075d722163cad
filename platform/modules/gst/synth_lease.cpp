// The engine's synthesizers: opened from the synthesizer module, and kept
// for the next MIDI device when the last one lets them go. The first can be
// made ahead, on a thread of its own, while the user picks the files.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/fs/program_module.h"
#include "platform/modules/synth/midi_synth.h"
#include "platform/modules/gst/soundfont.h"

// Weak: null unless the synthesizer is linked into the program.
extern "C" const orv::mm::MidiSynthCalls* orv_midi_synth_calls() __attribute__((weak));

namespace orv::mm {
namespace {

// The synthesizers not in use, and whether one is being made ahead. Never
// destroyed: a pipeline still stopping at exit may give its synthesizer back late.
struct Idle {
    std::mutex lock;
    std::condition_variable made;
    bool making = false;
    std::vector<std::unique_ptr<MidiSynth>> synths;
};
Idle& idle() {
    static Idle& i = *new Idle;
    return i;
}

// Waits for the one being made ahead, if any, and takes one with `font`.
std::unique_ptr<MidiSynth> take_idle(const std::string& font) {
    Idle& i = idle();
    std::unique_lock<std::mutex> hold(i.lock);
    i.made.wait(hold, [&] { return !i.making; });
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

namespace {

// Claims the making of one with `font`, unless one is there or being made.
bool start_making(const std::string& font) {
    Idle& i = idle();
    std::lock_guard<std::mutex> hold(i.lock);
    if (i.making || std::any_of(i.synths.begin(), i.synths.end(), [&](const auto& s) { return s->font() == font; }))
        return false;
    i.making = true;
    return true;
}

void make_ahead(const std::string& font, void (*first)()) {
    first();
    std::unique_ptr<MidiSynth> synth = load_midi_synth(font);
    Idle& i = idle();
    std::lock_guard<std::mutex> hold(i.lock);
    if (synth) i.synths.push_back(std::move(synth));
    i.making = false;
    i.made.notify_all();
}

// Joined at exit: the thread is detached, and a normal exit waits for it.
struct AheadAtExit {
    ~AheadAtExit() {
        Idle& i = idle();
        std::unique_lock<std::mutex> hold(i.lock);
        i.made.wait(hold, [&] { return !i.making; });
    }
};

}  // namespace

void prepare_midi_synth(void (*first)()) {
    std::optional<std::string> font = soundfont_path();
    if (!font || !start_making(*font)) return;
    static AheadAtExit at_exit;
    std::thread([font = *font, first] { make_ahead(font, first); }).detach();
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
