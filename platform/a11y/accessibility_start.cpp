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

namespace orv::a11y {

namespace {

struct Accessibility {
    std::string session;
    std::mutex mutex;  // guards what follows
    const A11yCalls* calls = nullptr;
    void* service = nullptr;
    bool stopping = false;
    std::thread thread;

    void run();
};

std::unique_ptr<Accessibility>& accessibility() {
    static std::unique_ptr<Accessibility> a;
    return a;
}

std::optional<std::string> accessibility_bus() {
    const bus::AccessibilityStatusCalls* status = bus::accessibility_status_calls();
    std::array<char, 1024> address{};
    return status && status->bus_address(accessibility()->session.c_str(), address.data(), UINT(address.size()))
               ? std::optional<std::string>(address.data())
               : std::nullopt;
}

void Accessibility::run() {
    std::optional<std::string> address = accessibility_bus();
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

}  // namespace

void start_accessibility() {
    if (accessibility()) return;
    std::optional<std::string> session = bus::session_bus_address();
    if (!session) return;
    close_window_thread_calls(false);
    auto a = std::make_unique<Accessibility>();
    a->session = std::move(*session);
    a->thread = std::thread([raw = a.get()] { raw->run(); });
    accessibility() = std::move(a);
}

void stop_accessibility() {
    Accessibility* a = accessibility().get();
    if (!a) return;
    watch_changes(nullptr, nullptr);
    close_window_thread_calls(true);
    {
        std::lock_guard lock(a->mutex);
        a->stopping = true;
        if (a->service) a->calls->quit(a->service);
    }
    a->thread.join();
    if (a->service) a->calls->destroy(a->service);
    accessibility().reset();
}

}  // namespace orv::a11y
