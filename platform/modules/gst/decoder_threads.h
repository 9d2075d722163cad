// How many threads a video decoder of a playbin may take.
#pragma once

#include <gst/gst.h>

namespace orv::mm {

// At most this many: each thread of a frame-threaded decoder holds frames of
// its own (at 1080p some 10 MB a thread), and a few keep up with any AVI.
inline constexpr int kMaxDecoderThreads = 4;

// Bounds the threads of every decoder that `playbin` plugs and that would
// take one a processor.
void bound_decoder_threads(GstElement* playbin);

}  // namespace orv::mm
