// The container check that a device type makes of its file before playing it.
#pragma once

#include <optional>
#include <string>

#include "platform/mm/engine.h"

namespace orv::mm {

struct FormatCheck {
    MCIERROR error = 0;
    // Uncompressed wave data: the length from the data size and the format.
    std::optional<DWORD> exact_length_ms;
};

// waveaudio: RIFF WAVE; sequencer: Standard MIDI File or RIFF RMID; avivideo: RIFF AVI.
FormatCheck check_format(DeviceKind kind, const std::string& native);

}  // namespace orv::mm
