// Carrying a question to the window's thread and its answer back, from the
// accessibility module's thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace orv::a11y {

// Runs `task` on the window's thread, between messages, and waits for it a
// bounded time; false when it did not run in time or calls are closed.
bool run_on_window_thread(std::function<void()> task);

// Window thread: ends every wait at once, and later calls give up; or opens them again.
void close_window_thread_calls(bool closed);

// The answer of `ask` (run on the window's thread), or nothing.
template <class Answer, class Ask>
std::optional<Answer> ask_window_thread(Ask ask) {
    auto answer = std::make_shared<std::optional<Answer>>();
    if (!run_on_window_thread([answer, ask = std::move(ask)] { *answer = ask(); })) return std::nullopt;
    return *answer;
}

}  // namespace orv::a11y
