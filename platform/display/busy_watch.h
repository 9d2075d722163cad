// Notices a message loop that has not looked for a message for a while: its
// thread is busy (a long listing, a long handler), and its windows should
// show the busy cursor until the loop runs again.
//
// The loop tells the watch when it looks for a message and when it is about
// to sleep; a timer armed while the loop is awake fires only if it stays
// awake without looking for that long. So a watch costs no wake-up while
// the program idles, nor while it answers promptly: its own thread wakes
// only in a busy spell. It calls `show` from that thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace orv::display {

class BusyWatch {
public:
    using Show = std::function<void(bool busy)>;
    explicit BusyWatch(Show show, int after_ms = 250);
    ~BusyWatch();
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;

    // The loop's thread: it looks for a message; it is about to sleep.
    void ran();
    void waits();

private:
    void arm(uint64_t ms);
    void signal();
    void run();
    void on_timer();
    bool on_signal();

    Show show_;
    const uint64_t after_ms_;
    int timer_fd_ = -1;
    int signal_fd_ = -1;
    std::mutex mutex_;
    uint64_t last_ran_ms_ = 0;
    bool armed_ = false;
    bool waiting_ = false;
    bool shown_ = false;
    bool restore_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started when first armed
};

}  // namespace orv::display
