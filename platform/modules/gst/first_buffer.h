// Whether a sink has been given a buffer: a stream that ends or fails
// before its first one would preroll and "play" in silence.
#pragma once

#include <gst/gst.h>

#include <atomic>
#include <memory>

namespace orv::mm {

class FirstBufferWatch {
public:
    // Watches the sink pad of `sink` (a sink or a bin with a "sink" pad).
    explicit FirstBufferWatch(GstElement* sink);
    ~FirstBufferWatch();
    FirstBufferWatch(const FirstBufferWatch&) = delete;
    FirstBufferWatch& operator=(const FirstBufferWatch&) = delete;

    // Whether the sink is fed by the pipeline (its pad is linked) and has had
    // no buffer yet.
    bool starved() const;

private:
    GstPad* pad_ = nullptr;
    gulong probe_ = 0;
    std::shared_ptr<std::atomic<bool>> seen_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace orv::mm
