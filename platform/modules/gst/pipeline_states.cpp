/*
 * Runs a pipeline's state changes and seeks one after another on a detached worker thread. Callers
 * queue an Ask, get its number and wait until the worker's count of finished work reaches it. A
 * wait that runs out marks the object stalled, and from then on nothing but the final release is
 * queued. The destructor queues the null state and lets the thread end by itself, the worker being
 * shared by both sides.
 */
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

// A change of state, or a seek when `seek` is set.
struct PipelineStates::Ask {
    GstState state = GST_STATE_VOID_PENDING;
    bool seek = false;
    GstSeekFlags flags = GST_SEEK_FLAG_NONE;
    gint64 at = 0;

    GstStateChangeReturn run_on(GstElement* pipeline) const {
        if (!seek) return gst_element_set_state(pipeline, state);
        // Bounded, and its outcome is ignored: after 100 ms the seek is sent even if the change is
        // still under way.
        gst_element_get_state(pipeline, nullptr, nullptr, std::chrono::nanoseconds(kSettleWait).count());
        return gst_element_seek_simple(pipeline, GST_FORMAT_TIME, flags, at) ? GST_STATE_CHANGE_SUCCESS
                                                                            : GST_STATE_CHANGE_FAILURE;
    }
};

// The thread and what it is asked: changes numbered in order, the last
// number done and its result. The release is the last change; the thread
// then drops the pipeline and ends, and the worker goes with its last owner.
struct PipelineStates::Worker {
    GstElement* pipeline;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Ask> asked;
    unsigned long long numbered = 0, done = 0;
    GstStateChangeReturn result = GST_STATE_CHANGE_SUCCESS;
    bool released = false;

    void run() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [&] { return !asked.empty() || released; });
            // The queue is emptied before the thread ends, so the null state is carried out even
            // with released already set.
            if (asked.empty()) break;
            const Ask ask = asked.front();
            // Unlocked during the change, so that a stalled one cannot keep callers from queueing
            // or from timing out.
            hold.unlock();
            const GstStateChangeReturn r = ask.run_on(pipeline);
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
        // One count beyond the last number asked, standing for the dropped reference: if the null
        // state was number 7, done ends at 8.
        ++done;
        changed.notify_all();
    }

    // The number of the change asked for.
    unsigned long long ask(const Ask& a) {
        std::lock_guard<std::mutex> hold(lock);
        asked.push_back(a);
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
    // Queued before released is set; the other way round, the thread could find an empty queue and
    // end without it.
    const unsigned long long null_state = worker_->ask(Ask{GST_STATE_NULL});
    {
        std::lock_guard<std::mutex> hold(worker_->lock);
        worker_->released = true;
        worker_->changed.notify_all();
    }
    if (!stalled_) worker_->wait_for(null_state + 1, kReleaseWait);
}

std::optional<GstStateChangeReturn> PipelineStates::carry_out(const Ask& ask, std::chrono::milliseconds wait) {
    if (stalled_) return std::nullopt;
    const unsigned long long number = worker_->ask(ask);
    if (!worker_->wait_for(number, wait)) {
        // Lasting, since the worker may still be inside this change and later ones would queue
        // behind it.
        stalled_ = true;
        return std::nullopt;
    }
    // This is the result of the last change done, which is this one because each caller waits
    // before another is asked.
    std::lock_guard<std::mutex> hold(worker_->lock);
    return worker_->result;
}

std::optional<GstStateChangeReturn> PipelineStates::change(GstState state, std::chrono::milliseconds wait) {
    return carry_out(Ask{state}, wait);
}

std::optional<bool> PipelineStates::seek(GstSeekFlags flags, gint64 at, std::chrono::milliseconds wait) {
    const std::optional<GstStateChangeReturn> r = carry_out(Ask{GST_STATE_VOID_PENDING, true, flags, at}, wait);
    if (!r) return std::nullopt;
    return *r == GST_STATE_CHANGE_SUCCESS;
}

int pipelines_still_stopping() { return stopping.load(); }

}  // namespace orv::mm
