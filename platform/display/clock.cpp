/*
 * Hands out one clock for the whole process: the one given to use_clock() or, while there is none,
 * a steady clock counting from when it was first needed.
 */
#include "platform/display/clock.h"

#include <chrono>

namespace orv::display {

namespace {

class RealClock : public Clock {
public:
    uint64_t now_ms() const override {
        auto elapsed = std::chrono::steady_clock::now() - start_;
        return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

RealClock& real_clock() {
    static RealClock c;
    return c;
}

Clock* g_clock = nullptr;

}  // namespace

Clock& clock() { return g_clock ? *g_clock : real_clock(); }

// Only the pointer is kept, so the clock must outlive its use.
void use_clock(Clock* c) { g_clock = c; }

}  // namespace orv::display
