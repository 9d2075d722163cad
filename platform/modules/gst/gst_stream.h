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

// Builds the pipeline and waits, bounded, for it to preroll. On the program's thread.
MCIERROR open_gst_stream(const OpenRequest& request, const FormatCheck& format, std::unique_ptr<Stream>& out);

// A video's stream prerolled on any thread, its window not yet made; a
// device on the program's thread takes it.
class PrerolledStream : public Stream {
public:
    // Whether its pipeline has failed or stalled since it prerolled.
    virtual bool failed() = 0;
    // On the program's thread, before anything else, for the device that
    // `request` opens: its gain, and the video's window made, hidden, titled
    // with the file's name.
    virtual void open_for(const OpenRequest& request) = 0;
};

// open_gst_stream for a video, from any thread, without its window.
MCIERROR preroll_video_stream(const OpenRequest& request, const FormatCheck& format,
                              std::unique_ptr<PrerolledStream>& out);

// The device on `pipeline` (whose reference it takes), which plays into
// `audio_sink` (a child of it) through `gain`; waits, bounded, for it to preroll.
MCIERROR open_pipeline_stream(GstElement* pipeline, GstElement* audio_sink, std::shared_ptr<ChannelGain> gain,
                              std::optional<DWORD> exact_length, std::unique_ptr<Stream>& out);

}  // namespace orv::mm
