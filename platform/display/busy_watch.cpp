/*
 * Watches one thread from another. ran() and waits() note under the mutex what the loop does and
 * arm or disarm a timer, while run() polls that timer and an eventfd on the watch's own thread.
 * When on_timer() finds the loop busy it calls show_(true); the next ran() sets restore_ and
 * signals, and on_signal() calls show_(false). Both calls come from the one thread with the mutex
 * released, so they cannot overtake each other.
 */
#include "platform/display/busy_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace orv::display {

namespace {

// Real time: how long the thread is busy, whatever clock the program keeps.
uint64_t monotonic_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1000000;
}

}  // namespace

BusyWatch::BusyWatch(Show show, int after_ms)
    : show_(std::move(show)),
      after_ms_(uint64_t(after_ms)),
      timer_fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)),
      signal_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

BusyWatch::~BusyWatch() {
    {
        std::lock_guard lock(mutex_);
        // Set before the signal, so that the woken thread sees it. The descriptors are closed only
        // after the join, as run() polls them until then.
        stopping_ = true;
    }
    signal();
    if (thread_.joinable()) thread_.join();
    for (int fd : {timer_fd_, signal_fd_})
        if (fd >= 0) close(fd);
}

// Zero disarms.
void BusyWatch::arm(uint64_t ms) {
    itimerspec when{};
    when.it_value.tv_sec = time_t(ms / 1000);
    when.it_value.tv_nsec = long(ms % 1000) * 1000000;
    timerfd_settime(timer_fd_, 0, &when, nullptr);
}

void BusyWatch::signal() {
    uint64_t one = 1;
    if (signal_fd_ >= 0 && write(signal_fd_, &one, sizeof one) < 0) return;
}

void BusyWatch::ran() {
    uint64_t now = monotonic_ms();
    std::lock_guard lock(mutex_);
    last_ran_ms_ = now;
    waiting_ = false;
    if (shown_) {
        shown_ = false;
        restore_ = true;
        signal();
    }
    // A timer already armed is not set again at each look; on_timer() allows for the later looks
    // through last_ran_ms_.
    if (armed_ || timer_fd_ < 0 || signal_fd_ < 0) return;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    arm(after_ms_);
    armed_ = true;
}

void BusyWatch::waits() {
    std::lock_guard lock(mutex_);
    waiting_ = true;
    if (!armed_) return;
    arm(0);
    armed_ = false;
}

// The timer fired: busy if the loop has not run since, else armed again for
// the rest of the time from when it last ran.
void BusyWatch::on_timer() {
    uint64_t expiries = 0;
    if (read(timer_fd_, &expiries, sizeof expiries) != sizeof expiries) return;  // disarmed meanwhile
    {
        std::lock_guard lock(mutex_);
        // The loop may have gone to sleep between the read above and this lock.
        if (!armed_ || waiting_) return;
        uint64_t since = monotonic_ms() - last_ran_ms_;
        if (since < after_ms_) {
            // With a limit of 250 and a last look 100 ms ago, 150 ms are left to wait.
            arm(after_ms_ - since);
            return;
        }
        armed_ = false;
        shown_ = true;
    }
    show_(true);
}

// False when the watch stops.
bool BusyWatch::on_signal() {
    uint64_t count = 0;
    if (read(signal_fd_, &count, sizeof count) < 0) count = 0;
    bool restore;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        restore = restore_;
        restore_ = false;
    }
    if (restore) show_(false);
    return true;
}

void BusyWatch::run() {
    pollfd fds[2] = {{timer_fd_, POLLIN, 0}, {signal_fd_, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[0].revents & POLLIN) on_timer();
        if ((fds[1].revents & POLLIN) && !on_signal()) return;
    }
}

}  // namespace orv::display
