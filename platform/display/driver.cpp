#include "platform/display/driver.h"

#include <cstdio>
#include <cstdlib>

namespace orv::display {

namespace {

std::unique_ptr<Driver>& current() {
    static std::unique_ptr<Driver> d;
    return d;
}

}  // namespace

Driver& driver() {
    if (!current()) current() = make_headless_driver();
    return *current();
}

void use_driver(std::unique_ptr<Driver> d) { current() = std::move(d); }

bool has_driver() { return current() != nullptr; }

}  // namespace orv::display
