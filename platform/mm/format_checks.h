// The structural check of each media format, made before any decoder sees
// the bytes. Each answers 0, the device type's "not of this kind" code, or
// MCIERR_INVALID_FILE for a file of the kind that is damaged.
#pragma once

#include <optional>

#include "platform/mm/byte_source.h"
#include "platform/platform.h"

namespace orv::mm {

struct FormatCheck {
    MCIERROR error = 0;
    // Uncompressed wave data: the length of the whole frames present.
    std::optional<DWORD> exact_length_ms;
};

// RIFF WAVE: "fmt " before "data", with fields that describe sound (PCM,
// float, or a compressed format of known block layout); chunk sizes past the
// end of the file are clipped to it.
FormatCheck check_wave(const ByteSource& src);

// Standard MIDI File, or one wrapped in RIFF RMID: header, the declared
// track chunks within the file, every event of every track well formed, each
// track closed by its end-of-track event; what follows the last declared
// track is not read (midi_file.h reads it so).
MCIERROR check_midi(const ByteSource& src);

// RIFF AVI with a header list that describes at least one stream.
MCIERROR check_avi(const ByteSource& src);

}  // namespace orv::mm
