// The busy cursor: shown while the window's thread runs a handler for longer
// than 250 ms without looking for a message (and not for a shorter one),
// gone once its loop runs again, and never shown while the program idles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "test_program.h"

using orv::testing::Harness;

namespace {

constexpr UINT kLongWork = WM_USER + 1;
constexpr auto kBound = std::chrono::seconds(30);  // only a hang takes this long

template <class F>
bool within_bound(F done) {
    for (auto end = std::chrono::steady_clock::now() + kBound; std::chrono::steady_clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

std::atomic<bool> g_release = false;

// A handler that runs until the test lets it go, as a long listing would.
bool long_work(HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != kLongWork) return false;
    while (!g_release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    result = 0;
    return true;
}

TEST(BusyCursor, ShowsWhileAHandlerRunsLongAndGoesWhenTheLoopRunsAgain) {
    Harness h;
    probe::start(h, {.handle = long_work});
    EXPECT_FALSE(h.busy_cursor());
    PostMessageA(probe::program().main, kLongWork, 0, 0);
    EXPECT_TRUE(within_bound([&] { return h.busy_cursor(); })) << "the busy cursor never showed";
    g_release = true;
    h.run_until_idle();
    EXPECT_TRUE(within_bound([&] { return !h.busy_cursor(); })) << "the busy cursor stayed";
}

// A handler that runs for the time its wParam names (ms), as a listing
// would, then tells when it ended.
using SteadyClock = std::chrono::steady_clock;
constexpr UINT kTimedWork = WM_USER + 2;
std::atomic<SteadyClock::rep> g_work_ended{0};

bool timed_work(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != kTimedWork) return false;
    const auto until = SteadyClock::now() + std::chrono::milliseconds(wParam);
    while (SteadyClock::now() < until) {
    }
    g_work_ended = SteadyClock::now().time_since_epoch().count();
    result = 0;
    return true;
}

double ms_between(SteadyClock::time_point from, SteadyClock::rep to) {
    return std::chrono::duration<double, std::milli>(SteadyClock::time_point(SteadyClock::duration(to)) - from).count();
}

// One spell of `ms` on the idle program's thread, the busy cursor watched
// throughout: from the post (the loop looks no earlier) to when it showed,
// or nothing; `spell_ms` says how long the post and the handler took.
std::optional<double> shown_in_a_spell(Harness& h, int ms, double& spell_ms) {
    h.run_until_idle();
    g_work_ended = 0;
    const auto posted = SteadyClock::now();
    PostMessageA(probe::program().main, kTimedWork, WPARAM(ms), 0);
    std::optional<double> shown;
    while (!g_work_ended) {
        if (!shown && h.busy_cursor())
            shown = std::chrono::duration<double, std::milli>(SteadyClock::now() - posted).count();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    spell_ms = ms_between(posted, g_work_ended);
    h.run_until_idle();
    EXPECT_TRUE(within_bound([&] { return !h.busy_cursor(); })) << "the busy cursor stayed after the spell";
    return shown;
}

// Busy for less than a quarter of a second: no busy cursor. A spell that
// the machine's load stretched to near the threshold says nothing; the
// next is tried.
TEST(BusyCursor, ABusySpellShorterThanAQuarterSecondShowsNone) {
    Harness h;
    probe::start(h, {.handle = timed_work});
    int judged = 0;
    for (int trial = 0; trial < 20 && judged < 3; ++trial) {
        double spell_ms = 0;
        const std::optional<double> shown = shown_in_a_spell(h, 180, spell_ms);
        if (spell_ms >= 220) continue;
        ++judged;
        EXPECT_FALSE(shown) << "shown " << *shown << " ms into a spell of " << spell_ms << " ms";
    }
    EXPECT_GT(judged, 0) << "every spell took 220 ms or more";
}

// Busy for more: the busy cursor shows, never before a quarter of a second.
// The watch's own thread may be late on a loaded machine: one spell of
// three is to show it.
TEST(BusyCursor, ABusySpellLongerThanAQuarterSecondShowsItAfterAQuarterSecond) {
    Harness h;
    probe::start(h, {.handle = timed_work});
    std::vector<double> shown_at;
    for (int trial = 0; trial < 3 && shown_at.empty(); ++trial) {
        double spell_ms = 0;
        if (std::optional<double> shown = shown_in_a_spell(h, 400, spell_ms)) shown_at.push_back(*shown);
    }
    ASSERT_FALSE(shown_at.empty()) << "no spell of 400 ms showed the busy cursor";
    for (double ms : shown_at) EXPECT_GE(ms, 250.0) << "shown before a quarter of a second";
}

TEST(BusyCursor, NeverShowsWhileTheProgramIdles) {
    Harness h;
    probe::start(h, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(h.busy_cursor());
    h.advance(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(h.busy_cursor());
}

}  // namespace
