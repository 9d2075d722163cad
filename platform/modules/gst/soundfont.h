// The General MIDI soundfont that the synthesizer plays with.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orv::mm {

// The file ORVELLINE_SOUNDFONT names when it is set (none when that is no
// file, or no sound font); else looked up in the system data folders
// (sounds/sf2, soundfonts), default-GM.sf2 first, then any .sf2 in byte
// order, passing over files that are no sound font. Each file is checked
// before the synthesizer may read it; why one is refused goes to standard
// error once.
std::optional<std::string> soundfont_path();

// Replaces the folders searched (tests). Empty: the system data folders.
void set_soundfont_folders(std::vector<std::string> folders);

}  // namespace orv::mm
