// Milliseconds since start: real for the program, virtual under the test harness.
#pragma once

#include <cstdint>

namespace orv::display {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t now_ms() const = 0;
};

Clock& clock();                 // the clock in use
void use_clock(Clock* clock);   // nullptr returns to the real clock

class VirtualClock : public Clock {
public:
    uint64_t now_ms() const override { return now_; }
    void set(uint64_t ms) { now_ = ms; }

private:
    uint64_t now_ = 0;
};

}  // namespace orv::display
