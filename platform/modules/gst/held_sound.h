// A stream's sound held before its output until the stream first plays, so
// that the output opens its stream on the sound server only then: a server
// stream opened at the preroll and left waiting starts as much later as it
// waited. The output prerolls without it; the picture's preroll is the
// stream's.
#pragma once

#include <gst/gst.h>

#include <chrono>
#include <memory>

namespace orv::mm {

class HeldSound {
public:
    enum class Reached { Nothing, Format, End };

    // Holds what comes to `output` (a sink or a bin of one) from its format on.
    explicit HeldSound(GstElement* output);
    ~HeldSound();
    HeldSound(const HeldSound&) = delete;
    HeldSound& operator=(const HeldSound&) = delete;

    // What has reached the output: the sound's format, held there (as good
    // as a first buffer), or the end of a sound that never began. The output
    // posts a message answering is_held_sound_news at each.
    Reached reached() const;
    // Whether the output is fed at all: a file may have no sound.
    bool fed() const;
    // Lets the sound on and waits at most `wait` for its first buffer at the
    // output, whose stream is open by then; false when it did not come.
    bool release(std::chrono::milliseconds wait);

    struct State;  // shared with the probes

private:
    std::shared_ptr<State> state_;
    GstElement* output_;
    GstPad* pad_;
    gulong hold_ = 0;
};

bool is_held_sound_news(GstMessage* m);

}  // namespace orv::mm
