// One format check on arbitrary bytes held in memory.
#include "fuzz/fuzz_target.h"
#include "platform/formats/avi_index.h"
#include "platform/formats/dib_format.h"
#include "platform/formats/format_checks.h"

// Runs each input through the checks a build macro picks, wave or MIDI, else the three AVI ones,
// and ignores what they return.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const orv::mm::MemorySource src({data, size});
#if defined(ORV_FUZZ_WAVE)
    orv::mm::check_wave(src);
#elif defined(ORV_FUZZ_MIDI)
    orv::mm::check_midi(src);
#else
    orv::mm::check_avi(src);
    orv::mm::read_dib_format(src);
    orv::mm::misleading_avi_index(src);
#endif
    // Zero whatever the checks found, so libFuzzer may keep malformed inputs in its corpus too.
    return 0;
}
