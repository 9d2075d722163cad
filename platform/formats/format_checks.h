// Owns: our own readers and checks of RIFF, wave, AVI, MIDI and sound font files, which see every byte before any library does.
// May include: nothing
//
// The structural check of each media format, made before any decoder sees
// the bytes. Each answers 0, the device type's "not of this kind" code, or
// MCIERR_INVALID_FILE for a file of the kind that is damaged.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/formats/byte_source.h"
#include "platform/platform.h"

namespace orv::mm {

// How a wave file's sound is coded, as its format chunk says (the plain tag
// of an extensible format), and where in the file it lies.
struct WaveData {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t block_align = 0;
    uint16_t bits = 0;
    uint32_t channel_mask = 0;  // of an extensible format; 0 when the file gives none
    uint64_t offset = 0;        // of the first byte of sound
    uint64_t size = 0;          // whole blocks only (for MPEG, every byte)
    uint32_t block_frames = 0;  // the frames a block holds; 0 where the decoder finds its own frames (MPEG)
    bool big_endian = false;    // samples of a RIFX file
};

struct FormatCheck {
    MCIERROR error = 0;
    // Wave data of a known block layout: the length of the whole blocks present.
    std::optional<DWORD> exact_length_ms;
    // A wave file's sound, for a decoder that sees only that.
    std::optional<WaveData> wave;
};

// RIFF WAVE: "fmt " before "data", with fields that describe sound (PCM,
// float, or a compressed format of known block layout); other chunks around
// them in any order. A data size past the end of the file, or 0 (a recording
// never closed), means to the end of the file. Also RF64 and BW64, whose
// first chunk "ds64" gives the data's 64-bit size, and RIFX (big-endian
// sizes and fields) of PCM.
FormatCheck check_wave(const ByteSource& src);

// Standard MIDI File, or one wrapped in RIFF RMID: header, the declared
// track chunks within the file, every event of every track well formed, each
// track closed by its end-of-track event; what follows the last declared
// track is not read (midi_file.h reads it so).
MCIERROR check_midi(const ByteSource& src);

// RIFF AVI with a header list that describes at least one stream.
MCIERROR check_avi(const ByteSource& src);

}  // namespace orv::mm
