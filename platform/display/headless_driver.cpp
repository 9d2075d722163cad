/*
 * Hands input to the program through wait_event and lets a harness on another thread follow its
 * progress. mutex_ guards the event queue, the wake flag, the counters and the idle state, and cv_
 * carries news both ways: the harness notifies after a change, and wait_event notifies when it is
 * asked and when it is about to sleep. The harness injects events or changes the clock, then waits
 * for idle to learn the deadline the program sleeps towards.
 */
#include "platform/display/headless_driver.h"

#include "platform/display/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace orv::display {

namespace {

// How long a program may run without waiting for input before the harness gives up.
constexpr auto kIdleBound = std::chrono::seconds(60);

HeadlessDriver::Window* as_window(NativeWindow* w) { return reinterpret_cast<HeadlessDriver::Window*>(w); }

}  // namespace

HeadlessDriver::HeadlessDriver() {
    busy_ = std::make_unique<BusyWatch>([this](bool busy) { busy_cursor_ = busy; });
}

// The watch's callback writes busy_cursor_, a member of this class, while busy_ belongs to the
// base and would outlive it, so the watch has to go first.
HeadlessDriver::~HeadlessDriver() { busy_.reset(); }

std::unique_ptr<Driver> make_headless_driver() {
    return std::make_unique<HeadlessDriver>();
}

HeadlessDriver* headless() { return has_driver() ? dynamic_cast<HeadlessDriver*>(&driver()) : nullptr; }

const HeadlessDriver::Window& HeadlessDriver::window(NativeWindow* w) { return *as_window(w); }

NativeWindow* HeadlessDriver::create_window(const std::string& title, int x, int y, int width, int height,
                                            const WindowRole& role) {
    std::lock_guard lock(mutex_);
    // The handle is the element's own address, so the container must be a list: adding or removing
    // other windows never moves it.
    windows_.push_back(Window{title, false, gdi::Surface(width, height), {}, role, POINT{x, y}});
    return reinterpret_cast<NativeWindow*>(&windows_.back());
}

void HeadlessDriver::destroy_window(NativeWindow* w) {
    std::lock_guard lock(mutex_);
    windows_.remove_if([w](const Window& x) { return &x == as_window(w); });
}

void HeadlessDriver::set_title(NativeWindow* w, const std::string& title) { as_window(w)->title = title; }
void HeadlessDriver::set_icon(NativeWindow* w, const gdi::Surface& icon) { as_window(w)->icon = icon; }
void HeadlessDriver::show(NativeWindow* w, bool visible) { as_window(w)->visible = visible; }
void HeadlessDriver::raise(NativeWindow* w) { ++as_window(w)->raised; }
POINT HeadlessDriver::position(NativeWindow* w) const { return as_window(w)->at; }
gdi::Surface& HeadlessDriver::surface(NativeWindow* w) { return as_window(w)->surface; }

bool HeadlessDriver::wait_event(Event& out, uint64_t deadline_ms) {
    std::unique_lock lock(mutex_);
    ++calls_;
    cv_.notify_all();
    for (;;) {
        if (!events_.empty()) {
            out = events_.front();
            events_.pop_front();
            ++taken_;
            return true;
        }
        // Queued events go first, and wakes do not add up: three calls to wake() before the
        // program looks yield one Wake.
        if (woken_) {
            woken_ = false;
            out = Event{Event::Kind::Wake};
            return true;
        }
        // Tested after the queue and the wake flag, so a deadline already past still delivers what
        // is pending.
        if (clock().now_ms() >= deadline_ms) return false;
        idle_ = true;
        idle_deadline_ = deadline_ms;
        cv_.notify_all();
        // Under virtual time the sleep has no timeout. The harness moves the clock in
        // change_and_wake, whose notification brings the loop round to compare the deadline again.
        if (virtual_time_ || deadline_ms == UINT64_MAX) {
            cv_.wait(lock);
        } else {
            cv_.wait_for(lock, std::chrono::milliseconds(deadline_ms - clock().now_ms()));
        }
        idle_ = false;
    }
}

void HeadlessDriver::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
        idle_ = false;
    }
    cv_.notify_all();
}

void HeadlessDriver::inject(const Event& e) {
    change_and_wake([&] { events_.push_back(e); });
}

uint64_t HeadlessDriver::wait_until_idle() {
    std::unique_lock lock(mutex_);
    bool idle = cv_.wait_for(lock, kIdleBound, [&] { return finished_ || (idle_ && events_.empty() && !woken_); });
    if (!idle) {
        std::fprintf(stderr, "headless display: the program did not go idle within %lld s: it is busy or stuck\n",
                     (long long)std::chrono::duration_cast<std::chrono::seconds>(kIdleBound).count());
        std::abort();
    }
    // A finished program leaves an old idle_deadline_ behind, which must not be taken for a
    // pending one.
    return finished_ ? UINT64_MAX : idle_deadline_;
}

void HeadlessDriver::wait_until_taken(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    const auto give_up = std::chrono::steady_clock::now() + limit;
    // With 5 taken and 2 queued the target is 7; events injected later do not raise it.
    const uint64_t target = taken_ + events_.size();
    cv_.wait_until(lock, give_up, [&] { return finished_ || taken_ >= target; });
    const uint64_t asked = calls_;
    cv_.wait_until(lock, give_up, [&] { return finished_ || calls_ > asked; });
}

void HeadlessDriver::program_finished() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    cv_.notify_all();
}

}  // namespace orv::display
