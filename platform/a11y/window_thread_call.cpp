/*
 * Posts a task to the window's thread and blocks the caller until it has run, the time is up or
 * calls are closed. Callers share one mutex and condition variable, so each waits on a done flag
 * of its own.
 */
#include "platform/a11y/window_thread_call.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/a11y/change_watch.h"
#include "platform/user/message_queue.h"

namespace orv::a11y {

namespace {

// Long enough for any handler but a media start waiting on a slow file.
constexpr std::chrono::seconds kAnswerWait{2};

struct Calls {
    std::mutex mutex;
    std::condition_variable answered;
    bool closed = false;
};

Calls& calls() {
    static Calls c;
    return c;
}

}  // namespace

bool run_on_window_thread(std::function<void()> task) {
    // Shared, because a caller that timed out has returned while its task may still run and set
    // the flag.
    auto done = std::make_shared<bool>(false);
    {
        std::lock_guard lock(calls().mutex);
        if (calls().closed) return false;
    }
    user::post_task([done, task = std::move(task)] {
        {
            std::lock_guard lock(calls().mutex);
            // Calls may have been closed while the task was queued.
            if (calls().closed) return;
        }
        {
            QuietWatch quiet;
            task();
        }
        std::lock_guard lock(calls().mutex);
        *done = true;
        calls().answered.notify_all();
    });
    std::unique_lock lock(calls().mutex);
    calls().answered.wait_for(lock, kAnswerWait, [&] { return *done || calls().closed; });
    return *done;
}

void close_window_thread_calls(bool closed) {
    std::lock_guard lock(calls().mutex);
    calls().closed = closed;
    calls().answered.notify_all();
}

}  // namespace orv::a11y
