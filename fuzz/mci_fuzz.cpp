// A whole device life on a file made of the input: open, time format,
// length, play, position and mode, stop, close.
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_dir.h"
#include "platform/fs/path_mapping.h"
#include "platform/platform.h"
#include "platform/user/message_queue.h"

namespace {

#if defined(ORV_FUZZ_WAVE)
constexpr const char *kType = "waveaudio", *kName = "input.wav";
#elif defined(ORV_FUZZ_MIDI)
constexpr const char *kType = "sequencer", *kName = "input.mid";
#else
constexpr const char *kType = "avivideo", *kName = "input.avi";
#endif

// The block starts zeroed, so an item the device does not fill in reads as 0.
DWORD_PTR status(MCIDEVICEID id, DWORD item) {
    MCI_STATUS_PARMS p{};
    p.dwItem = item;
    mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&p));
    return p.dwReturn;
}

// Handles what the device posted (video frames) so the queue does not grow.
void drain_messages() {
    MSG m;
    while (orv::user::pop_posted(m)) DispatchMessageA(&m);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The sink discards audio without keeping to the clock, so no sound device is needed. The last
    // argument replaces a value already in the environment.
    setenv("ORVELLINE_AUDIO_SINK", "fakesink sync=false", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The same file is rewritten for each input. The string is kept in a local because the open
    // block only points at its text.
    const std::string element = orv::fs::to_windows(orv::fuzz::write_input(kName, data, size)).value();
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = kType;
    open.lpstrElementName = element.c_str();
    // A refused file is an ordinary outcome: no device was opened, so there is nothing to stop or
    // close.
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return 0;
    const MCIDEVICEID id = open.wDeviceID;
    MCI_SET_PARMS set{};
    // Set before the length is asked for, so that length and positions are requested in
    // milliseconds.
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    mciSendCommandA(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
    status(id, MCI_STATUS_LENGTH);
    MCI_PLAY_PARMS play{};
    // Without MCI_WAIT the command does not wait for the end of the file, so the questions below
    // can meet a device that is still playing.
    mciSendCommandA(id, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play));
    for (int i = 0; i < 3; ++i) {
        status(id, MCI_STATUS_POSITION);
        status(id, MCI_STATUS_MODE);
        drain_messages();
    }
    mciSendCommandA(id, MCI_STOP, 0, 0);
    mciSendCommandA(id, MCI_CLOSE, 0, 0);
    // Messages posted since the last round are handled here, or they would be left for the next
    // input.
    drain_messages();
    return 0;
}
