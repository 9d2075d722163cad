// The audio output of a device: the launch description in
// ORVELLINE_AUDIO_SINK, else autoaudiosink, behind the device's channel gain.
#pragma once

#include <gst/gst.h>

#include <chrono>
#include <memory>

#include "platform/modules/gst/channel_gain.h"

namespace orv::mm {

// How long a device waits for its output to open, and for an output given
// its stream's format to take the stream: a sound server that does not
// answer within it has stalled, and the output counts as not there.
constexpr std::chrono::milliseconds kOutputWait{300};

// A floating bin with one sink pad, already in READY: its output (the sound
// server's connection, the device) is open. nullptr when the setting does not
// describe a sink that can be built, or when no output opens: autoaudiosink's
// silent stand-in is no output. A caller that drops the bin without handing it
// to a pipeline sets it to NULL first. Its streams carry `media_role` (see
// stream_properties.h).
GstElement* make_audio_sink(std::shared_ptr<ChannelGain> gain, const char* media_role);

// Opens a sink for music now, which the first make_audio_sink for music
// takes, so that its stream starts without waiting for the output to open;
// dropped when a device has already taken one. From any thread (start-up).
void open_spare_audio_sink();

// Starts opening a sink for music on a thread of its own, unless one is
// open or opening: the next make_audio_sink for music waits for it, at most
// kOutputWait.
void open_spare_audio_sink_soon();
// Closes the spare; one still opening is closed once it opens.
void close_spare_audio_sink();

// Whether an output opens within kOutputWait, or a spare opened ahead is there.
bool audio_output_available();

}  // namespace orv::mm
