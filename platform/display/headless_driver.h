// The headless display: windows are surfaces in memory and input comes from
// the test harness, which also learns when the program sits idle.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>

#include "platform/display/driver.h"

namespace orv::display {

class HeadlessDriver : public Driver {
public:
    struct Window {
        std::string title;
        bool visible = false;
        gdi::Surface surface;
        gdi::Surface icon;
        WindowRole role;
        POINT at{};       // where the client area was asked to appear
        int raised = 0;   // times raise() brought it up
    };

    HeadlessDriver();
    ~HeadlessDriver() override;

    NativeWindow* create_window(const std::string& title, int x, int y, int width, int height,
                                const WindowRole& role) override;
    void destroy_window(NativeWindow* w) override;
    void set_title(NativeWindow* w, const std::string& title) override;
    void set_icon(NativeWindow* w, const gdi::Surface& icon) override;
    void show(NativeWindow* w, bool visible) override;
    void raise(NativeWindow* w) override;
    POINT position(NativeWindow* w) const override;
    gdi::Surface& surface(NativeWindow* w) override;
    void present(NativeWindow*, const RECT&) override {}
    bool wait_event(Event& out, uint64_t deadline_ms) override;
    void wake() override;
    RECT work_area() const override { return work_area_; }
    void set_work_area(const RECT& area) { work_area_ = area; }

    // For the harness (any thread).
    void inject(const Event& e);
    // Blocks until the program waits with nothing to do, or has finished;
    // returns the deadline it waits for (UINT64_MAX: none). A program that
    // stays busy for a minute ends the process with a message.
    uint64_t wait_until_idle();
    // Runs `change` (e.g. moving the virtual clock) and wakes the program.
    template <class F>
    void change_and_wake(F change) {
        {
            std::lock_guard lock(mutex_);
            change();
            idle_ = false;
        }
        cv_.notify_all();
    }
    void program_finished();
    // Blocks until the program has taken every event injected so far and
    // come back for more (it has handled them), has finished, or `limit` passed.
    void wait_until_taken(std::chrono::milliseconds limit);
    // Under a virtual clock only the harness moves time: waits never time out.
    void set_virtual_time(bool on) { virtual_time_ = on; }

    static const Window& window(NativeWindow* w);
    // Whether the busy cursor shows over the windows (any thread).
    bool busy_cursor() const { return busy_cursor_; }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Event> events_;
    bool woken_ = false;
    uint64_t taken_ = 0;  // injected events the program has taken
    uint64_t calls_ = 0;  // times the program asked for an event
    bool idle_ = false;
    bool finished_ = false;
    bool virtual_time_ = false;
    uint64_t idle_deadline_ = UINT64_MAX;
    std::list<Window> windows_;
    RECT work_area_{0, 0, 1280, 1024};
    std::atomic<bool> busy_cursor_ = false;
};

// The active headless driver, or nullptr when another driver is in use.
HeadlessDriver* headless();

}  // namespace orv::display
