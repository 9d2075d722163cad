// The synthesizer module: FluidSynth behind the engine's MidiSynth.
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "platform/modules/synth/midi_synth.h"

namespace orv::mm {
namespace {

constexpr int kSilenceBlock = 1024;
constexpr int kMaxTailSeconds = 10;
constexpr float kSilent = 1e-5f;  // -100 dB

// FluidSynth's log functions are global to the process, so they are set once. Errors are still
// reported.
void quiet_notices() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    });
}

fluid_settings_t* synth_settings() {
    fluid_settings_t* s = new_fluid_settings();
    if (!s) return nullptr;
    fluid_settings_setnum(s, "synth.sample-rate", MidiSynth::kRate);
    // Loads samples only for the presets that channels select, which keep_channels relies on to
    // free memory.
    fluid_settings_setint(s, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(s, "synth.lock-memory", 0);
    fluid_settings_setint(s, "synth.cpu-cores", 1);
    return s;
}

// Owns the settings and the synthesizer, and feeds events and rendering straight through to
// FluidSynth.
class FluidMidiSynth : public MidiSynth {
public:
    FluidMidiSynth(fluid_settings_t* settings, fluid_synth_t* synth, std::string font)
        : settings_(settings), synth_(synth), font_(std::move(font)) {}
    ~FluidMidiSynth() override {
        // The synthesizer goes first, because it uses the settings while it lives.
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    FluidMidiSynth(const FluidMidiSynth&) = delete;
    FluidMidiSynth& operator=(const FluidMidiSynth&) = delete;

    const std::string& font() const override { return font_; }
    void reset() override;
    void silence() override;
    void keep_channels(uint16_t channels) override;
    void send(const MidiEvent& e, const MidiSequence& sequence) override;
    void render(float* out, int frames) override;

private:
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
    std::string font_;
    // Counts on across resets, so that reset can tell how far into a block the synthesizer stands.
    uint64_t rendered_ = 0;  // frames
};

// The synthesizer starts a note at the start of its next block: the next
// item starts on a block's edge, so that it sounds the same each time.
void FluidMidiSynth::reset() {
    fluid_synth_system_reset(synth_);
    const int block = fluid_synth_get_internal_bufsize(synth_);
    // With blocks of 64 and 1000 frames rendered, 40 are into the block, so 24 more are rendered
    // and thrown away to reach 1024.
    const int into = int(rendered_ % uint64_t(block));
    if (!into) return;
    std::vector<float> discarded(size_t(block - into) * 2);
    render(discarded.data(), block - into);
}

// Voices stop at once, but the reverb's tail rings for seconds: it is
// played out unheard, at some hundred times the speed it would sound.
void FluidMidiSynth::silence() {
    // Channel -1 stands for all channels.
    fluid_synth_all_sounds_off(synth_, -1);
    reset();
    std::vector<float> block(kSilenceBlock * 2);
    // At most 430 blocks of 1024 frames, just under ten seconds, so a tail that never fades cannot
    // hold the caller here for good.
    for (int i = 0; i < kRate * kMaxTailSeconds / kSilenceBlock; ++i) {
        render(block.data(), kSilenceBlock);
        // The whole block must be quiet, in both channels, as a single sample near zero occurs in
        // any wave.
        if (std::all_of(block.begin(), block.end(), [](float v) { return std::fabs(v) < kSilent; })) return;
    }
}

// With dynamic sample loading, a preset no channel holds has its samples unloaded.
void FluidMidiSynth::keep_channels(uint16_t channels) {
    // The mask has 16 bits, so channels from 16 up are always unset. A mask of 0x0201 keeps
    // channels 0 and 9.
    for (int c = 0; c < fluid_synth_count_midi_channels(synth_); ++c)
        if (c >= 16 || !(channels >> c & 1)) fluid_synth_unset_program(synth_, c);
}

void FluidMidiSynth::send(const MidiEvent& e, const MidiSequence& sequence) {
    const int channel = e.status & 0x0F;
    // The high half of the status picks the message and the low half the channel.
    switch (e.status & 0xF0) {
        case 0x80: fluid_synth_noteoff(synth_, channel, e.data1); break;
        case 0x90: fluid_synth_noteon(synth_, channel, e.data1, e.data2); break;
        case 0xA0: fluid_synth_key_pressure(synth_, channel, e.data1, e.data2); break;
        case 0xB0: fluid_synth_cc(synth_, channel, e.data1, e.data2); break;
        case 0xC0: fluid_synth_program_change(synth_, channel, e.data1); break;
        case 0xD0: fluid_synth_channel_pressure(synth_, channel, e.data1); break;
        // Two 7-bit halves, low one first: 0 and 64 make 8192, the centre of the bend.
        case 0xE0: fluid_synth_pitch_bend(synth_, channel, e.data1 | e.data2 << 7); break;
        case kMidiSysex:
            // The event holds only an offset and a size; the bytes are in the sequence, which must
            // be the one the event came from.
            fluid_synth_sysex(synth_, reinterpret_cast<const char*>(sequence.sysex.data() + e.sysex_at),
                              int(e.sysex_size), nullptr, nullptr, nullptr, 0);
            break;
        default: break;
    }
}

void FluidMidiSynth::render(float* out, int frames) {
    // Left and right share one buffer, starting at 0 and 1 and stepping by 2, so `out` must hold
    // twice `frames` floats.
    fluid_synth_write_float(synth_, frames, out, 0, 2, out, 1, 2);
    // Rendering has to go through here, or reset would misjudge the block's edge.
    rendered_ += uint64_t(frames);
}

// Said once for each font: the check passed it, and FluidSynth refused it.
void tell_refused(const std::string& path) {
    static std::mutex lock;
    static std::set<std::string> told;
    std::lock_guard hold(lock);
    // insert reports true only the first time a path is added.
    if (told.insert(path).second)
        std::fprintf(stderr, "orvelline: the synthesizer could not load the sound font \"%s\"; MIDI files cannot be played with it\n",
                     path.c_str());
}

MidiSynth* load(const std::string& path) {
    quiet_notices();
    fluid_settings_t* settings = synth_settings();
    fluid_synth_t* synth = settings ? new_fluid_synth(settings) : nullptr;
    // The 1 resets the presets, so channels take their instruments from the new font.
    if (!synth || fluid_synth_sfload(synth, path.c_str(), 1) == FLUID_FAILED) {
        // Either object may be missing here, and the synthesizer is again deleted before its
        // settings.
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
        tell_refused(path);
        return nullptr;
    }
    // From here the object frees both, and the caller owns the object.
    return new FluidMidiSynth(settings, synth, path);
}

const MidiSynthCalls kCalls{load};

}  // namespace
}  // namespace orv::mm

extern "C" const orv::mm::MidiSynthCalls* orv_midi_synth_calls() { return &orv::mm::kCalls; }
