/*
 * Stops and unreferences a pipeline on a detached thread, while the caller waits a bounded time
 * for word of it.
 */
#include "platform/modules/gst/pipeline_release.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace orv::mm {
namespace {

std::atomic<int> stopping{0};

struct Release {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
};

}  // namespace

bool release_pipeline(GstElement* pipeline, std::chrono::milliseconds wait) {
    // Shared, because after a timeout the thread still needs it when the caller has gone.
    auto release = std::make_shared<Release>();
    ++stopping;
    std::thread([pipeline, release] {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        // Counted down before done is set, so a true return means this pipeline is no longer
        // counted.
        --stopping;
        std::lock_guard<std::mutex> hold(release->lock);
        release->done = true;
        release->ended.notify_all();
    }).detach();
    std::unique_lock<std::mutex> hold(release->lock);
    return release->ended.wait_for(hold, wait, [&] { return release->done; });
}

int pipelines_still_stopping() { return stopping.load(); }

}  // namespace orv::mm
