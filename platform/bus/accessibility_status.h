// Whether the desktop's accessibility is on, asked and watched on the
// session bus by the bus module, so that the accessibility module is opened
// only when it is, also when it is turned on after the start.
#pragma once

#include "platform/platform.h"

namespace orv::bus {

struct AccessibilityStatusCalls {
    // A watch on the session bus at `session_address`; nullptr when it cannot be joined.
    void* (*open)(const char* session_address);
    // Blocks until the session's accessibility or screen reader is enabled,
    // then gives the accessibility bus's address; FALSE once stopped.
    BOOL (*wait_enabled)(void* watch, char* address, UINT size);
    void (*stop)(void* watch);  // from any thread: ends the wait
    void (*close)(void* watch);
};

const AccessibilityStatusCalls* accessibility_status_calls();

}  // namespace orv::bus

extern "C" const orv::bus::AccessibilityStatusCalls* orv_accessibility_status_calls();
