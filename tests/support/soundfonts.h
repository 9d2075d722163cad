// The General MIDI sound fonts Debian ships as the default (default-GM.sf2),
// which tools/install-deps.sh installs both. A test chooses the font it
// renders with (ORVELLINE_SOUNDFONT), never the machine's default; tests
// that judge sound take each in turn.
#pragma once

#include <cstdlib>
#include <ostream>
#include <string>

namespace orv::testing {

struct SoundFont {
    const char* name;
    const char* path;
    const char* package;
};
inline void PrintTo(const SoundFont& f, std::ostream* os) { *os << f.name; }

inline constexpr SoundFont kTimGM6mb{"TimGM6mb", "/usr/share/sounds/sf2/TimGM6mb.sf2", "timgm6mb-soundfont"};
inline constexpr SoundFont kFluidR3{"FluidR3", "/usr/share/sounds/sf2/FluidR3_GM.sf2", "fluid-soundfont-gm"};
inline constexpr SoundFont kSoundFonts[] = {kTimGM6mb, kFluidR3};

// Renders MIDI with `font` from now on.
inline void use_soundfont(const SoundFont& font) { setenv("ORVELLINE_SOUNDFONT", font.path, 1); }

// What a test that finds no MIDI output with `font` says.
inline std::string not_installed(const SoundFont& font) {
    return std::string(font.name) + " is not at " + font.path + ": tools/install-deps.sh installs " + font.package;
}

}  // namespace orv::testing
