// Window timers: due ticks become WM_TIMER messages.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace orv::user {

// The earliest timer due at `now` as a WM_TIMER message; the timer is
// rescheduled one interval after now. False when none is due.
bool next_timer_message(MSG& msg, uint64_t now);
// When the next timer falls due; UINT64_MAX with no timer running.
uint64_t next_timer_deadline();
void kill_window_timers(HWND hwnd);
bool timer_running(HWND hwnd, UINT_PTR id);

}  // namespace orv::user
