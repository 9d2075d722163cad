// The container check that a device type makes of its file before playing it.
#pragma once

#include "platform/mm/engine.h"
#include "platform/formats/format_checks.h"

namespace orv::mm {

// waveaudio: RIFF WAVE; sequencer: Standard MIDI File or RIFF RMID; avivideo:
// RIFF AVI. Reads the request's open descriptor, never its name.
FormatCheck check_format(const OpenRequest& request);

}  // namespace orv::mm
