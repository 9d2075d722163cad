// The container check that a device type makes of its file before playing it.
#pragma once

#include <optional>

#include "platform/mm/engine.h"

namespace orv::mm {

struct FormatCheck {
    MCIERROR error = 0;
    // Uncompressed wave data: the length of the whole frames present.
    std::optional<DWORD> exact_length_ms;
};

// waveaudio: RIFF WAVE; sequencer: Standard MIDI File or RIFF RMID; avivideo:
// RIFF AVI. Reads the request's open descriptor, never its name.
FormatCheck check_format(const OpenRequest& request);

}  // namespace orv::mm
