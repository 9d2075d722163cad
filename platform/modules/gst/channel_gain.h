// Per-channel amplitude applied to raw audio in place, on the streaming thread,
// while the program may change it at any time from its own.
#pragma once

#include <gst/audio/audio.h>

#include <atomic>

#include "platform/mm/engine.h"

namespace orv::mm {

class ChannelGain {
public:
    void set(Gain g) {
        left_.store(float(g.left));
        right_.store(float(g.right));
    }
    bool unity() const { return left_.load() == 1.0f && right_.load() == 1.0f; }
    // Scales interleaved samples of `info`'s format; formats it does not
    // know pass unchanged.
    void apply(const GstAudioInfo& info, guint8* data, gsize size) const;

private:
    std::atomic<float> left_{1.0f};
    std::atomic<float> right_{1.0f};
};

}  // namespace orv::mm
