// A sequencer device on GStreamer: the file read by our own MIDI reader, its
// events played by the session's synthesizer into the device's audio sink.
#pragma once

#include <memory>

#include "platform/mm/engine.h"

namespace orv::mm {

// Reads the file, builds the pipeline and waits, bounded, for it to preroll.
MCIERROR open_midi_stream(const OpenRequest& request, std::unique_ptr<Stream>& out);

}  // namespace orv::mm
