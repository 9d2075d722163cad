// Linked into every test program, so that a test run under CTest or by hand
// that plays without naming a sink plays into one that keeps time, never into
// the machine's sound card or server. A sink set by the caller stays; tests of
// the default output unset it.
#include <cstdlib>

namespace {

const bool sink_chosen = setenv("ORVELLINE_AUDIO_SINK", "fakesink sync=true", 0) == 0;

}  // namespace
