/*
 * Keeps the running timers in one list and turns those that are due into WM_TIMER messages on
 * request. SetTimer adds or resets an entry with its deadline in clock milliseconds;
 * next_timer_message takes the earliest one due and moves its deadline on. Window handle and id
 * together identify a timer, with a null handle for one that belongs to no window.
 */
#include "platform/user/timers.h"

#include <algorithm>
#include <vector>

#include "platform/display/clock.h"
#include "platform/user/window.h"

namespace orv::user {

namespace {

constexpr UINT kMinimumInterval = 10;
constexpr UINT kMaximumInterval = 0x7FFFFFFF;

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    uint64_t due;
    TIMERPROC proc;
};

std::vector<Timer>& timers() {
    static std::vector<Timer> list;
    return list;
}

UINT_PTR unused_thread_timer_id() {
    UINT_PTR id = 1;
    for (bool taken = true; taken; ++id)
        taken = std::any_of(timers().begin(), timers().end(),
                            [id](const Timer& t) { return !t.hwnd && t.id == id; });
    // The loop steps once more after finding a free id: with 1 and 2 taken it stops at 4, and 3 is
    // returned.
    return id - 1;
}

}  // namespace

bool next_timer_message(MSG& msg, uint64_t now) {
    Timer* due = nullptr;
    for (Timer& t : timers())
        if (t.due <= now && (!due || t.due < due->due)) due = &t;
    if (!due) return false;
    // Counted from now, so missed ticks are not made up: an interval of 100 due at 1000 but
    // fetched at 1350 fires once, then at 1450.
    due->due = now + due->interval;
    msg = MSG{};
    msg.hwnd = due->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = due->id;
    msg.lParam = LPARAM(due->proc);
    msg.time = DWORD(now);
    return true;
}

uint64_t next_timer_deadline() {
    uint64_t next = UINT64_MAX;
    for (const Timer& t : timers()) next = std::min(next, t.due);
    return next;
}

void kill_window_timers(HWND hwnd) {
    auto& list = timers();
    list.erase(std::remove_if(list.begin(), list.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
               list.end());
}

bool timer_running(HWND hwnd, UINT_PTR id) {
    return std::any_of(timers().begin(), timers().end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

}  // namespace orv::user

using namespace orv::user;

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    if (hWnd && !lookup(hWnd)) return 0;
    UINT interval = std::clamp(uElapse, kMinimumInterval, kMaximumInterval);
    uint64_t due = orv::display::clock().now_ms() + interval;
    // The caller's id is replaced by a free one, so a timer without a window is added and does not
    // reset another.
    if (!hWnd) nIDEvent = unused_thread_timer_id();
    for (Timer& t : timers()) {
        if (t.hwnd == hWnd && t.id == nIDEvent) {
            t.interval = interval;
            t.due = due;
            t.proc = lpTimerFunc;
            return hWnd ? 1 : nIDEvent;
        }
    }
    timers().push_back(Timer{hWnd, nIDEvent, interval, due, lpTimerFunc});
    return hWnd ? 1 : nIDEvent;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    auto& list = timers();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
    if (it == list.end()) return FALSE;
    list.erase(it);
    return TRUE;
}

// Cut to 32 bits, so the count wraps to 0 after about 49.7 days.
DWORD WINAPI GetTickCount(void) { return DWORD(orv::display::clock().now_ms()); }
