// The engine made ready ahead of an open, on a thread of its own, so that
// the window's thread never waits for the library, its plugins, the output
// or a video's stream to come up.
#include "platform/mm/engine_preparation.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/fs/path_mapping.h"
#include "platform/mm/device_registry.h"
#include "platform/mm/engine.h"
#include "platform/mm/engine_module.h"

namespace orv::mm {
namespace {

constexpr std::array<std::pair<std::string_view, DeviceKind>, 7> kExtensions = {{
    {".wav", DeviceKind::Wave},
    {".mid", DeviceKind::Midi},
    {".midi", DeviceKind::Midi},
    {".kar", DeviceKind::Midi},
    {".rmi", DeviceKind::Midi},
    {".avi", DeviceKind::Video},
    {".divx", DeviceKind::Video},
}};

// The kind a file's name says, in any letter case; wave, whose output every
// kind plays through, for any other.
DeviceKind kind_by_name(std::string_view element) {
    const size_t dot = element.find_last_of(".\\/");
    if (dot == std::string_view::npos || element[dot] != '.') return DeviceKind::Wave;
    const std::string_view ext = element.substr(dot);
    for (const auto& [name, kind] : kExtensions)
        if (fs::same_name(name, ext)) return kind;
    return DeviceKind::Wave;
}

using Clock = std::chrono::steady_clock;

// How long a request waits for a newer one before it begins: a queue cleared
// entry by entry has a new first entry at each step.
constexpr std::chrono::milliseconds kQuiet{20};
// How long an exit waits for the thread.
constexpr std::chrono::milliseconds kExitWait{500};

// What the thread is asked to do next; a newer request replaces an older one
// not yet begun.
struct Request {
    Engine* engine = nullptr;  // nullptr: GStreamer, opened on the thread
    std::optional<UpcomingFile> prepare;  // none: release
};

// The thread is detached, so that a program ended at once (a lost display)
// leaves no thread unjoined; an exit lets go of what was made ready, waiting
// for the thread to be done, but not for an output that a stalled sound
// server holds.
class Preparer {
public:
    void ask(Request r, Clock::duration delay = kQuiet) {
        std::lock_guard lock(mutex_);
        pending_ = std::move(r);
        due_ = Clock::now() + delay;
        changed_.notify_all();
        if (running_) return;
        running_ = true;
        std::thread([this] { run(); }).detach();
    }

    // Drops a preparation of `native` not yet begun: its open makes it.
    void drop_preparation_of(const std::string& native) {
        std::lock_guard lock(mutex_);
        if (pending_ && pending_->prepare && pending_->prepare->native == native) pending_.reset();
    }

    void wait_until_done(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, wait, [this] { return !running_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!pending_) break;
            if (Clock::now() < due_) {
                changed_.wait_until(lock, due_);
                continue;
            }
            const Request r = *std::exchange(pending_, std::nullopt);
            lock.unlock();
            Engine& e = r.engine ? *r.engine : gstreamer_engine();
            if (r.prepare)
                e.prepare(*r.prepare);
            else
                e.release_prepared();
            lock.lock();
        }
        running_ = false;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> pending_;
    Clock::time_point due_;
    bool running_ = false;
};

// Never destroyed: its thread may still be at work while the program exits.
Preparer& preparer() {
    static Preparer* const p = new Preparer;
    return *p;
}

// The file to be played next, as the program last named it.
std::optional<UpcomingFile> wanted;

bool engine_opened() { return installed_engine() || gstreamer_engine_ready(); }

// At exit, what was made ready is let go of, at once, and the thread is
// waited for: after this, no request it took may reach an engine the exit
// destroys.
struct ReleaseAtExit {
    ~ReleaseAtExit() {
        if (engine_opened()) preparer().ask({installed_engine(), std::nullopt}, Clock::duration::zero());
        preparer().wait_until_done(kExitWait);
    }
};

// Every request first makes sure the exit waits for it.
void ask(Request r, Clock::duration delay) {
    static ReleaseAtExit at_exit;
    preparer().ask(std::move(r), delay);
}

void let_go_of_what_was_made_ready() {
    if (engine_opened()) ask({installed_engine(), std::nullopt}, kQuiet);
}

void ask_for(const UpcomingFile& file) {
    // The first request goes at once: the engine opens while the window is made.
    static bool first = true;
    ask({installed_engine(), file}, std::exchange(first, false) ? Clock::duration::zero() : kQuiet);
}

}  // namespace

void prepare_engine_for(std::string_view element) {
    std::optional<std::string> native = fs::to_native(element);
    wanted = UpcomingFile{kind_by_name(element), std::string(element), native.value_or("")};
    // A video's stream is made for one device at a time.
    if (wanted->kind != DeviceKind::Video || !native || !device_open_on(*native))
        ask_for(*wanted);
    else
        let_go_of_what_was_made_ready();  // made ready again at the device's close
}

void release_prepared_engine() {
    wanted.reset();
    let_go_of_what_was_made_ready();
}

void device_opening(const std::string& native) { preparer().drop_preparation_of(native); }

void device_closed(DeviceKind kind, const std::string& native) {
    if (kind == DeviceKind::Video && wanted && wanted->native == native && !device_open_on(native)) ask_for(*wanted);
}

}  // namespace orv::mm
