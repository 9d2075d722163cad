// Whether the position the window publishes jumps: another item starts after
// one shown before, the window made a seek, or the item's position is not
// where playing (or holding still while paused) has taken it since it was
// last published.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace orv::bus {

class SeekWatch {
public:
    // From the state published before the watch began, at an unknown time.
    explicit SeekWatch(const MEDIACONTROLSTATE& first);

    // Follows a state published at `now_ms`; true when its position jumped.
    bool jumped(const MEDIACONTROLSTATE& state, uint64_t now_ms);

private:
    DWORD item_ = 0;  // the item shown last, 0 before any
    DWORD position_ = 0;
    DWORD seeks_ = 0;
    bool playing_ = false;
    bool timed_ = false;  // whether at_ms_ holds when item_ was last seen
    uint64_t at_ms_ = 0;
};

}  // namespace orv::bus
