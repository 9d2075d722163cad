// Whether the desktop's accessibility is on, asked on the session bus by the
// bus module, so that the accessibility module is opened only when it is.
#pragma once

#include "platform/platform.h"

namespace orv::bus {

struct AccessibilityStatusCalls {
    // The accessibility bus's address into `address` when the session's
    // accessibility or screen reader is enabled; FALSE when not, or no answer.
    BOOL (*bus_address)(const char* session_address, char* address, UINT size);
};

const AccessibilityStatusCalls* accessibility_status_calls();

}  // namespace orv::bus

extern "C" const orv::bus::AccessibilityStatusCalls* orv_accessibility_status_calls();
