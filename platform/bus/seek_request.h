// The seek the desktop asked for that the window has not taken yet:
// requests that come before the window takes one add up into one.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace orv::bus {

class SeekRequest {
public:
    // An offset from the position, or a point, in `item`; microseconds.
    // Each returns true when nothing was waiting: the window is to be told.
    bool by(DWORD item, int64_t offset_us);
    bool to(DWORD item, int64_t point_us);

    std::optional<MEDIACONTROLSEEK> take();

private:
    bool add(DWORD item, bool relative, int64_t ms);

    bool waiting_ = false;
    DWORD item_ = 0;
    bool relative_ = false;
    int64_t ms_ = 0;
};

}  // namespace orv::bus
