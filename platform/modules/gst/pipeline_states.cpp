#include "platform/modules/gst/pipeline_states.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace orv::mm {
namespace {
std::atomic<int> stopping{0};
}

// The thread and what it is asked: changes numbered in order, the last
// number done and its result. The release is the last change; the thread
// then drops the pipeline and ends, and the worker goes with its last owner.
struct PipelineStates::Worker {
    GstElement* pipeline;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<GstState> asked;
    unsigned long long numbered = 0, done = 0;
    GstStateChangeReturn result = GST_STATE_CHANGE_SUCCESS;
    bool released = false;

    void run() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [&] { return !asked.empty() || released; });
            if (asked.empty()) break;
            const GstState state = asked.front();
            hold.unlock();
            const GstStateChangeReturn r = gst_element_set_state(pipeline, state);
            hold.lock();
            asked.pop_front();
            result = r;
            ++done;
            changed.notify_all();
        }
        hold.unlock();
        gst_object_unref(pipeline);
        --stopping;
        hold.lock();
        ++done;
        changed.notify_all();
    }

    // The number of the change asked for.
    unsigned long long ask(GstState state) {
        std::lock_guard<std::mutex> hold(lock);
        asked.push_back(state);
        changed.notify_all();
        return ++numbered;
    }

    bool wait_for(unsigned long long number, std::chrono::milliseconds wait) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, wait, [&] { return done >= number; });
    }
};

PipelineStates::PipelineStates(GstElement* pipeline) : worker_(std::make_shared<Worker>()) {
    worker_->pipeline = pipeline;
    std::thread([worker = worker_] { worker->run(); }).detach();
}

PipelineStates::~PipelineStates() {
    ++stopping;
    const unsigned long long null_state = worker_->ask(GST_STATE_NULL);
    {
        std::lock_guard<std::mutex> hold(worker_->lock);
        worker_->released = true;
        worker_->changed.notify_all();
    }
    if (!stalled_) worker_->wait_for(null_state + 1, kReleaseWait);
}

std::optional<GstStateChangeReturn> PipelineStates::change(GstState state, std::chrono::milliseconds wait) {
    if (stalled_) return std::nullopt;
    const unsigned long long number = worker_->ask(state);
    if (!worker_->wait_for(number, wait)) {
        stalled_ = true;
        return std::nullopt;
    }
    std::lock_guard<std::mutex> hold(worker_->lock);
    return worker_->result;
}

int pipelines_still_stopping() { return stopping.load(); }

}  // namespace orv::mm
