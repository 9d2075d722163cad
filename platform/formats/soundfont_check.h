// Whether a file is a sound font the synthesizer can be given: RIFF "sfbk"
// (SoundFont 2, or 3 with Ogg-compressed samples) whose lists and preset
// data hold together, so that every index, sample and size the loader
// follows lies inside the file.
#pragma once

#include <optional>
#include <string>

#include "platform/formats/byte_source.h"

namespace orv::mm {

// Why the bytes are no usable sound font, in words for the user ("is cut
// short"); nothing when they are one.
std::optional<std::string> soundfont_fault(const ByteSource& src);

}  // namespace orv::mm
