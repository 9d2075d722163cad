#include "platform/display/driver.h"

#include <cstdio>
#include <cstdlib>

namespace orv::display {

namespace {

// Never destroyed at exit: a driver still open then (exit() called from
// anywhere) would wait on a display that may be gone. The program's end
// closes it before.
std::unique_ptr<Driver>& current() {
    static auto* d = new std::unique_ptr<Driver>;
    return *d;
}

}  // namespace

Driver& driver() {
    if (!current()) current() = make_headless_driver();
    return *current();
}

void use_driver(std::unique_ptr<Driver> d) { current() = std::move(d); }

bool has_driver() { return current() != nullptr; }

}  // namespace orv::display
