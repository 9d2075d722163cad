// Linked into every test program, so that a test run under CTest or by hand
// that plays without naming a sink plays into one that keeps time, never into
// the machine's sound card or server, and renders MIDI with a sound font the
// tests choose, never the machine's default. A sink or font set by the caller
// stays; tests of the default output or font unset it.
#include <cstdlib>

#include "soundfonts.h"

namespace {

const bool sink_chosen = setenv("ORVELLINE_AUDIO_SINK", "fakesink sync=true", 0) == 0;
const bool font_chosen = setenv("ORVELLINE_SOUNDFONT", orv::testing::kTimGM6mb.path, 0) == 0;

}  // namespace
