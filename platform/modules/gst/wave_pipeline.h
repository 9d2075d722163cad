// The pipeline of a wave file: GStreamer is given the sound our check found
// and none of the file's chunks.
#pragma once

#include <gst/gst.h>

#include "platform/formats/format_checks.h"

namespace orv::mm {

// The data's bytes of `fd`, cut into timed samples or decoded, into
// `audio_sink` (taken). A pipeline (not floating), or nullptr.
GstElement* make_wave_pipeline(int fd, const WaveData& data, GstElement* audio_sink);

}  // namespace orv::mm
