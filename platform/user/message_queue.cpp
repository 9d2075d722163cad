/*
 * Holds what waits for the message loop: posted messages and tasks in one ordered queue, messages
 * that yield to input in a second, and a pending quit. One mutex guards them all, and each
 * addition wakes the display driver, if there is one, so that a sleeping GetMessageA looks again.
 * Tasks run on the thread that pops them, in their place among the messages.
 */
#include "platform/user/message_queue.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/display/clock.h"
#include "platform/display/driver.h"

namespace orv::user {

namespace {

// Either a message or a task; an empty `task` marks a message.
struct Entry {
    MSG msg{};
    std::function<void()> task;
};

struct Queue {
    std::mutex mutex;
    std::deque<Entry> entries;
    std::deque<MSG> after_input;
    // A flag rather than an entry, so GetMessageA can hand out the posted messages first. With
    // repeated quits before it is taken, the last code wins.
    bool quit = false;
    int quit_code = 0;
};

Queue& queue() {
    static Queue q;
    return q;
}

void push(Entry e) {
    {
        std::lock_guard lock(queue().mutex);
        queue().entries.push_back(std::move(e));
    }
    // Woken after the lock is released, so the woken thread need not wait for it.
    if (display::has_driver()) display::driver().wake();
}

}  // namespace

DWORD message_time() { return DWORD(display::clock().now_ms()); }

void post_message(const MSG& msg) { push(Entry{msg, {}}); }

void post_task(std::function<void()> task) { push(Entry{MSG{}, std::move(task)}); }

void post_after_input(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    {
        std::lock_guard lock(queue().mutex);
        queue().after_input.push_back(m);
    }
    if (display::has_driver()) display::driver().wake();
}

bool pop_after_input(MSG& msg) {
    std::lock_guard lock(queue().mutex);
    if (queue().after_input.empty()) return false;
    msg = queue().after_input.front();
    queue().after_input.pop_front();
    msg.time = message_time();  // read on the window's thread, whose clock it is
    return true;
}

// Runs the tasks ahead of the first message, then returns that message; false means the queue ran
// empty, though tasks may have run.
bool pop_posted(MSG& msg) {
    for (;;) {
        Entry e;
        {
            std::lock_guard lock(queue().mutex);
            if (queue().entries.empty()) return false;
            e = std::move(queue().entries.front());
            queue().entries.pop_front();
        }
        if (!e.task) {
            msg = e.msg;
            return true;
        }
        // Run with the mutex released, since a task may itself post and would otherwise deadlock.
        e.task();
    }
}

// Taking the quit clears it, so it is reported once per PostQuitMessage.
bool take_quit(int& exit_code) {
    std::lock_guard lock(queue().mutex);
    if (!queue().quit) return false;
    queue().quit = false;
    exit_code = queue().quit_code;
    return true;
}

// `running` is asked only between messages, so a change to it takes effect once the current
// GetMessageA has returned and its message is dispatched.
void run_modal_loop(const std::function<bool()>& running) {
    MSG msg;
    while (running()) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // WM_QUIT was consumed here, so it is posted again for the loop outside to end as
            // well.
            PostQuitMessage(int(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace orv::user

using namespace orv::user;

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = hWnd;
    m.message = Msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // Stamped when posted, whereas post_after_input leaves the time to be set on removal.
    m.time = message_time();
    post_message(m);
    return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode) {
    {
        std::lock_guard lock(queue().mutex);
        queue().quit = true;
        queue().quit_code = nExitCode;
    }
    if (orv::display::has_driver()) orv::display::driver().wake();
}
