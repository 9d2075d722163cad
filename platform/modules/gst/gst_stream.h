// Owns: the GStreamer engine module: pipelines for wave, MIDI and video, the audio output, the video window and the pipelines' release.
// May include: platform/mm platform/formats platform/fs platform/gdi platform/user platform/modules/synth
//
// One media device on GStreamer: our own pipeline on a wave file's sound
// or a MIDI file's synthesis, a playbin on any other file.
#pragma once

#include <memory>
#include <optional>

#include <gst/gst.h>

#include "platform/modules/gst/channel_gain.h"
#include "platform/mm/engine.h"
#include "platform/formats/format_checks.h"

namespace orv::mm {

// Builds the pipeline and waits, bounded, for it to preroll.
MCIERROR open_gst_stream(const OpenRequest& request, const FormatCheck& format, std::unique_ptr<Stream>& out);

// The device on `pipeline` (whose reference it takes), which plays into
// `audio_sink` (a child of it) through `gain`; waits, bounded, for it to preroll.
MCIERROR open_pipeline_stream(GstElement* pipeline, GstElement* audio_sink, std::shared_ptr<ChannelGain> gain,
                              std::optional<DWORD> exact_length, std::unique_ptr<Stream>& out);

}  // namespace orv::mm
