// What flows into a sink: how many buffers it has been given, and whether
// its stream has reached its end. A stalled output holds the next buffer
// at its door; a video's sound may end before its picture.
#pragma once

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace orv::mm {

class SoundFlow {
public:
    // Watches the sink pad of `sink` (a sink or a bin with a "sink" pad).
    explicit SoundFlow(GstElement* sink);
    ~SoundFlow();
    SoundFlow(const SoundFlow&) = delete;
    SoundFlow& operator=(const SoundFlow&) = delete;

    // Whether the sink is fed by the pipeline (its pad is linked) and its
    // stream has not ended since it last started or was flushed.
    bool going_on() const;
    // The buffers it has been given so far.
    uint64_t buffers() const;

    struct State;  // shared with the probe

private:
    GstPad* pad_ = nullptr;
    gulong probe_ = 0;
    std::shared_ptr<State> state_;
};

}  // namespace orv::mm
