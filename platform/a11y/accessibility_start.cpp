#include "platform/a11y/accessibility_start.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/a11y/accessibility_module.h"
#include "platform/a11y/change_watch.h"
#include "platform/a11y/window_thread_call.h"
#include "platform/bus/accessibility_status.h"
#include "platform/bus/session_bus.h"
#include "platform/user/message_queue.h"

namespace orv::a11y {

namespace {

struct Accessibility {
    std::string session;
    std::mutex mutex;  // guards what follows
    const bus::AccessibilityStatusCalls* status = nullptr;
    void* status_watch = nullptr;  // while it waits for accessibility to turn on
    const A11yCalls* calls = nullptr;
    void* service = nullptr;
    bool stopping = false;
    std::thread thread;

    void run();
    std::optional<std::string> wait_for_bus();
};

// Never destroyed: a program that exits without stop_accessibility() (the
// display lost) leaves the thread running rather than ending in std::terminate.
std::unique_ptr<Accessibility>& accessibility() {
    static auto* a = new std::unique_ptr<Accessibility>;
    return *a;
}

// The accessibility bus, once the desktop's accessibility is on; nothing when stopped first.
std::optional<std::string> Accessibility::wait_for_bus() {
    const bus::AccessibilityStatusCalls* watcher = bus::accessibility_status_calls();
    void* watch = watcher ? watcher->open(session.c_str()) : nullptr;
    if (!watch) return std::nullopt;
    bool watching = false;
    {
        std::lock_guard lock(mutex);
        watching = !stopping;
        if (watching) {
            status = watcher;
            status_watch = watch;
        }
    }
    std::array<char, 1024> address{};
    const bool on = watching && watcher->wait_enabled(watch, address.data(), UINT(address.size()));
    {
        std::lock_guard lock(mutex);
        status_watch = nullptr;
    }
    watcher->close(watch);
    return on ? std::optional<std::string>(address.data()) : std::nullopt;
}

void Accessibility::run() {
    std::optional<std::string> address = wait_for_bus();
    if (!address) return;  // off: nothing more is opened
    const A11yCalls* module = a11y_calls();
    if (!module) return;
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        service = module->create(address->c_str());
        if (!service) return;
        calls = module;
    }
    calls->run(service);
}

void begin() {
    if (accessibility()) return;
    std::optional<std::string> session = bus::session_bus_address();
    if (!session) return;
    close_window_thread_calls(false);
    auto a = std::make_unique<Accessibility>();
    a->session = std::move(*session);
    a->thread = std::thread([raw = a.get()] { raw->run(); });
    accessibility() = std::move(a);
}

}  // namespace

// Begun from the loop's first message, once the window is up: the thread's
// loading of the bus module keeps out of the start's way.
void start_accessibility() { user::post_task(begin); }

void stop_accessibility() {
    Accessibility* a = accessibility().get();
    if (!a) return;
    watch_changes(nullptr, nullptr);
    close_window_thread_calls(true);
    {
        std::lock_guard lock(a->mutex);
        a->stopping = true;
        if (a->status_watch) a->status->stop(a->status_watch);
        if (a->service) a->calls->quit(a->service);
    }
    a->thread.join();
    if (a->service) a->calls->destroy(a->service);
    accessibility().reset();
}

}  // namespace orv::a11y
