// The formats an output takes, asked once as it opens and answered from then
// on by its sink pad itself: pulsesink answers each such question with one to
// the sound server, and a stalled server would hold whoever asked (building
// a pipeline, linking it) until the library gives up.
#pragma once

#include <gst/gst.h>

namespace orv::mm {

// `sink` has its output open; asks it on the caller's thread.
void remember_output_formats(GstElement* sink);

}  // namespace orv::mm
