// The busy cursor: shown while the window's thread runs a handler for longer
// than 250 ms without looking for a message, gone once its loop runs again,
// and never shown while the program idles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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
