// The GStreamer type of a wave file's sound, from what our check read of its
// format chunk.
#pragma once

#include <gst/gst.h>

#include "platform/formats/format_checks.h"

namespace orv::mm {

// The caps of the data's bytes, or nullptr for a tag we do not describe.
GstCaps* wave_data_caps(const WaveData& data);

// Whether those bytes are samples that need only cutting into timed buffers
// (rawaudioparse) rather than a decoder.
bool wave_data_is_samples(const WaveData& data);

// The segment format the element after the source works in: bytes for a
// parser (of samples, of MPEG frames), time for a decoder that counts its
// own samples.
GstFormat wave_data_segment_format(const WaveData& data);

}  // namespace orv::mm
