// The audio output of a device: the launch description in
// ORVELLINE_AUDIO_SINK, else autoaudiosink, behind the device's channel gain.
#pragma once

#include <gst/gst.h>

#include <memory>

#include "platform/mm/channel_gain.h"

namespace orv::mm {

// A floating bin with one sink pad, or nullptr when the setting does not
// describe a sink that can be built.
GstElement* make_audio_sink(std::shared_ptr<ChannelGain> gain);

bool audio_output_available();

}  // namespace orv::mm
