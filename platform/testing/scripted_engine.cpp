/*
 * Stands in for a media engine with streams that produce no sound and derive their position from
 * the display clock. open() looks up a script by the file's native name, which may make a step
 * fail or set the length, and builds a stream from it. Each stream shares a Played record with the
 * engine, through which tests see its mode and gain and lose_outputs() injects a fault. The engine
 * keeps weak references, so a destroyed stream drops out by itself.
 */
#include "platform/testing/scripted_engine.h"

#include <algorithm>

#include "platform/display/clock.h"

namespace orv::testing {
namespace {

using namespace mm;

uint64_t now() { return display::clock().now_ms(); }

class ScriptedStream : public Stream {
public:
    // The reported length and the end of playing differ by the overrun: length 10000 with overrun
    // 500 plays on to 10500.
    ScriptedStream(ScriptedEngine::Script script, DWORD length, std::shared_ptr<ScriptedEngine::Played> shown)
        : script_(std::move(script)), length_(length), end_(length + script_.overrun), shown_(std::move(shown)) {}

    MCIERROR set_time_format(DWORD format) override {
        if (MCIERROR e = script_.failure(ScriptedStep::TimeFormat)) return e;
        return format == MCI_FORMAT_MILLISECONDS ? 0 : MCIERR_BAD_TIME_FORMAT;
    }
    MCIERROR length(DWORD& ms) override {
        if (MCIERROR e = script_.failure(ScriptedStep::Length)) return e;
        ms = length_;
        return 0;
    }
    MCIERROR position(DWORD& ms) override {
        ms = current();
        return 0;
    }
    // No timer ends a stream: the end is noticed when something asks, and the position is then
    // frozen at end_.
    Mode mode() override {
        if (shown_->mode == Mode::Playing && current() >= end_) settle(Mode::Stopped);
        return shown_->mode;
    }
    MCIERROR fault() override { return shown_->fault; }
    MCIERROR play() override {
        if (MCIERROR e = fault()) return e;
        if (MCIERROR e = script_.failure(ScriptedStep::Play)) return e;
        // A stream at its end reports success without starting; it needs a seek back first.
        if (mode() == Mode::Playing || at_ >= end_) return 0;
        started_ = now();
        shown_->mode = Mode::Playing;
        return 0;
    }
    MCIERROR pause() override {
        if (MCIERROR e = fault()) return e;
        if (MCIERROR e = script_.failure(ScriptedStep::Pause)) return e;
        if (mode() == Mode::Playing) settle(Mode::Paused);
        return 0;
    }
    MCIERROR stop() override {
        settle(Mode::Stopped);
        return 0;
    }
    MCIERROR seek(DWORD ms) override {
        // Asking mode() first settles a stream that has run out, so that a seek does not set it
        // playing again. Restarting the count at now() makes a seek to 3000 read 3200 after 200 ms
        // of play.
        Mode m = mode();
        at_ = std::min(ms, length_);
        started_ = now();
        if (at_ >= length_) shown_->mode = Mode::Stopped;
        else shown_->mode = m;
        return 0;
    }
    void set_gain(Gain g) override { shown_->gain = g; }

private:
    DWORD current() const {
        if (shown_->mode != Mode::Playing) return at_;
        uint64_t t = now();
        // The guard keeps the unsigned difference from wrapping if the clock reads earlier than
        // started_.
        uint64_t elapsed = t > started_ ? t - started_ : 0;
        return DWORD(std::min<uint64_t>(end_, at_ + elapsed));
    }
    void settle(Mode m) {
        // The position must be taken before the mode changes, since current() counts elapsed time
        // just while Playing.
        at_ = current();
        shown_->mode = m;
    }

    ScriptedEngine::Script script_;
    DWORD length_;
    DWORD end_;  // where it stops playing
    std::shared_ptr<ScriptedEngine::Played> shown_;
    DWORD at_ = 0;
    uint64_t started_ = 0;
};

}  // namespace

// Leaves streams_ alone, so streams still open stay listed in open_streams().
void ScriptedEngine::reset() {
    scripts_.clear();
    default_length_ = 10000;
    capabilities_ = {true, true, true};
    opened_.clear();
    std::lock_guard hold(preparations_lock_);
    preparations_.clear();
}

void ScriptedEngine::prepare(const mm::UpcomingFile& file) {
    // Indexed by the kind's value, so the order must match DeviceKind.
    static constexpr const char* kNames[] = {"prepare wave", "prepare midi", "prepare video"};
    std::lock_guard hold(preparations_lock_);
    preparations_.push_back(kNames[size_t(file.kind)]);
}

void ScriptedEngine::release_prepared() {
    std::lock_guard hold(preparations_lock_);
    preparations_.push_back("release");
}

std::vector<std::string> ScriptedEngine::preparations() const {
    std::lock_guard hold(preparations_lock_);
    return preparations_;
}

// Sets the fault that play() and pause() return before they look at their script.
void ScriptedEngine::lose_outputs(MCIERROR code) {
    for (const auto& w : streams_)
        if (auto p = w.lock()) p->fault = code;
}

// Copies the records as they stand: a stream past its end still reads Playing until a call on it
// settles the mode.
std::vector<ScriptedEngine::Played> ScriptedEngine::open_streams() const {
    std::vector<Played> out;
    for (const auto& w : streams_)
        if (auto p = w.lock()) out.push_back(*p);
    return out;
}

MCIERROR ScriptedEngine::open(const OpenRequest& request, std::unique_ptr<Stream>& out) {
    // Recorded before any check, so failed attempts are listed too.
    opened_.push_back(request.native);
    if (request.kind == DeviceKind::Midi && !capabilities_.midi_output) return MCIERR_SEQ_NOMIDIPRESENT;
    Script script;
    if (auto it = scripts_.find(request.native); it != scripts_.end()) script = it->second;
    if (MCIERROR e = script.failure(ScriptedStep::Open)) return e;

    auto shown = std::make_shared<Played>(Played{request.native, request.gain, Mode::Stopped});
    std::erase_if(streams_, [](const std::weak_ptr<Played>& w) { return w.expired(); });
    streams_.push_back(shown);
    out = std::make_unique<ScriptedStream>(script, script.length.value_or(default_length_), std::move(shown));
    return 0;
}

ScriptedEngine& scripted_engine() {
    static ScriptedEngine e;
    return e;
}

}  // namespace orv::testing
