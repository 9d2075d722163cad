// The accessibility module: the code that speaks the AT-SPI 2 protocol on
// the accessibility bus, a shared object of its own, opened only when the
// desktop's accessibility is on.
#pragma once

namespace orv::a11y {

inline constexpr const char* kA11yModule = "orvelline-a11y.so";

// What the module offers. A service runs on the thread that calls run().
struct A11yCalls {
    void* (*create)(const char* bus_address);  // nullptr when the bus cannot be joined
    void (*run)(void* service);                // until quit
    void (*quit)(void* service);               // from any thread
    void (*destroy)(void* service);
};

// The module's calls, linked in (the tests) or opened beside the program;
// nullptr when it cannot be opened.
const A11yCalls* a11y_calls();

}  // namespace orv::a11y

extern "C" const orv::a11y::A11yCalls* orv_a11y_calls();
