// A window's outer rectangle in screen coordinates, read on the program thread.
#pragma once

#include "platform/platform.h"
#include "platform/testing/harness.h"

namespace orv::testing {

inline RECT window_rect(const Harness& h, HWND w) {
    return h.call([w] {
        RECT r{};
        GetWindowRect(w, &r);
        return r;
    });
}

}  // namespace orv::testing
