// The engine made ready ahead of a first open, on a thread of its own, so
// that the window's thread never waits for the library, its plugins or the
// output to come up.
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/fs/path_mapping.h"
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

// What the thread is asked to do next; a newer request replaces an older one
// not yet begun.
struct Request {
    Engine* engine = nullptr;  // nullptr: GStreamer, opened on the thread
    std::optional<DeviceKind> prepare;  // none: release
};

// How long an exit waits for the thread.
constexpr std::chrono::milliseconds kExitWait{500};

// The thread is detached, so that a program ended at once (a lost display)
// leaves no thread unjoined; a normal exit waits for it to be done, but not
// for an output that a stalled sound server holds.
class Preparer {
public:
    void ask(Request r) {
        std::lock_guard lock(mutex_);
        pending_ = r;
        if (running_) return;
        running_ = true;
        std::thread([this] { run(); }).detach();
    }
    ~Preparer() {
        std::unique_lock lock(mutex_);
        done_.wait_for(lock, kExitWait, [this] { return !running_; });
    }

private:
    void run() {
        for (;;) {
            Request r;
            {
                std::lock_guard lock(mutex_);
                if (!pending_) {
                    running_ = false;
                    done_.notify_all();
                    return;
                }
                r = *std::exchange(pending_, std::nullopt);
            }
            Engine& e = r.engine ? *r.engine : gstreamer_engine();
            if (r.prepare)
                e.prepare(*r.prepare);
            else
                e.release_prepared();
        }
    }

    std::mutex mutex_;
    std::condition_variable done_;
    std::optional<Request> pending_;
    bool running_ = false;
};

Preparer& preparer() {
    static Preparer p;
    return p;
}

}  // namespace

void prepare_engine_for(std::string_view element) { preparer().ask({installed_engine(), kind_by_name(element)}); }

void release_prepared_engine() {
    if (installed_engine() || gstreamer_engine_ready()) preparer().ask({installed_engine(), std::nullopt});
}

}  // namespace orv::mm
