// A pipeline's changes of state and its seeks, made in order on a thread of
// its own. A change that a stalled output holds (a sound server that no
// longer answers a pause or the flush of a seek, a broken element that never
// lets its streaming thread go) holds that thread, never the caller, who
// waits for each change at most a bound.
#pragma once

#include <gst/gst.h>

#include <chrono>
#include <memory>
#include <optional>

namespace orv::mm {

// How long a device waits for a change of its pipeline's state, or for a
// seek to be taken.
constexpr std::chrono::milliseconds kStateWait{250};
// How long the release of a pipeline is waited for, when nothing stalled it.
constexpr std::chrono::milliseconds kReleaseWait{400};
// How long a seek waits, on the thread, for a change still under way (a
// pause) to end first, so that the end of that change is not the seek's.
constexpr std::chrono::milliseconds kSettleWait{100};

class PipelineStates {
public:
    explicit PipelineStates(GstElement* pipeline);  // takes the caller's reference
    // Releases the pipeline: the null state, then the last reference, waited
    // for at most kReleaseWait, and not at all once a change has stalled.
    ~PipelineStates();
    PipelineStates(const PipelineStates&) = delete;
    PipelineStates& operator=(const PipelineStates&) = delete;

    // The change's result, or nullopt when it is not done within `wait`: the
    // pipeline has stalled, and every later change returns nullopt at once.
    std::optional<GstStateChangeReturn> change(GstState state, std::chrono::milliseconds wait = kStateWait);
    // A flushing seek to `at` in time, sent once a change still under way
    // has ended (or kSettleWait has passed): whether the pipeline took it, or
    // nullopt as for a change. Taken, it is done once the pipeline's state
    // no longer changes (GST_STATE_CHANGE_ASYNC), which the caller watches.
    std::optional<bool> seek(GstSeekFlags flags, gint64 at, std::chrono::milliseconds wait = kStateWait);
    bool stalled() const { return stalled_; }
    // Takes the pipeline for stalled, by what the caller saw of it.
    void give_up() { stalled_ = true; }

private:
    struct Ask;
    struct Worker;
    std::optional<GstStateChangeReturn> carry_out(const Ask& ask, std::chrono::milliseconds wait);

    std::shared_ptr<Worker> worker_;
    bool stalled_ = false;
};

// Pipelines let go of whose release has not yet ended.
int pipelines_still_stopping();

}  // namespace orv::mm
