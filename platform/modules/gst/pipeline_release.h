// Letting go of a pipeline without waiting on it for good. Going to the null
// state joins the streaming threads, and a broken element may never let its
// thread go; the caller must not hang with it.
#pragma once

#include <gst/gst.h>

#include <chrono>

namespace orv::mm {

constexpr std::chrono::milliseconds kReleaseWait{2000};

// Takes the caller's reference. The pipeline goes to the null state on a
// thread of its own; the caller waits for that at most `wait`, and false
// says the pipeline was left behind, still stopping.
bool release_pipeline(GstElement* pipeline, std::chrono::milliseconds wait = kReleaseWait);

// Pipelines let go of that have not yet stopped.
int pipelines_still_stopping();

}  // namespace orv::mm
