// Where a video device's pictures go: an appsink feeding the device's own
// top-level window.
#pragma once

#include <gst/gst.h>

#include <functional>
#include <memory>
#include <string>

namespace orv::mm {

class VideoOutput {
public:
    virtual ~VideoOutput() = default;
    // The sink for playbin's "video-sink"; playbin takes the reference.
    virtual GstElement* sink() = 0;
    // Called on the program's thread once the stream has prerolled: makes
    // the window, hidden, at the video's size, titled `title`.
    virtual void ready(const std::string& title) = 0;
    // Called at each play.
    virtual void show() = 0;
};

// From any thread. `on_close` runs on the program's thread when the user
// closes the window.
std::unique_ptr<VideoOutput> make_video_output(std::function<void()> on_close);

}  // namespace orv::mm
