// The MIDI output: one software synthesizer, reached through the mapper.
#include "platform/mm/device_caps.h"
#include "platform/mm/output_volume.h"

namespace {
// The MIDI mapper, or the one MIDI output, device 0.
bool is_midi_device(HMIDIOUT h) {
    uintptr_t v = reinterpret_cast<uintptr_t>(h);
    // The mapper id is compared on its low 32 bits, so 0xFFFFFFFF matches whether or not it was
    // sign-extended to pointer width; device 0 must be zero in full.
    return v == 0 || DWORD(v) == DWORD(MIDI_MAPPER);
}
}  // namespace

using namespace orv::mm;

// Asked when the user turns to MIDI files: the synthesizer is made ready then.
UINT WINAPI midiOutGetNumDevs(void) {
    if (!engine().capabilities().midi_output) return 0;
    engine().prepare_midi();
    return 1;
}

MMRESULT WINAPI midiOutGetDevCapsA(UINT_PTR uDeviceID, LPMIDIOUTCAPSA pmoc, UINT cbmoc) {
    Capabilities c = engine().capabilities();
    // The id arrives as an integer, and the cast lets it share the handle test, which never
    // dereferences it.
    if (!c.midi_output || !is_midi_device(reinterpret_cast<HMIDIOUT>(uDeviceID))) return MMSYSERR_BADDEVICEID;
    MIDIOUTCAPSA caps{};
    fill_name(caps.szPname, "Orvelline synthesizer");
    caps.wTechnology = MOD_SWSYNTH;
    caps.wVoices = 256;
    caps.wNotes = 256;
    caps.wChannelMask = 0xFFFF;
    // Volume support is claimed only when the engine reports it, left and right together.
    caps.dwSupport = c.midi_volume ? MIDICAPS_VOLUME | MIDICAPS_LRVOLUME : 0;
    return copy_out(caps, pmoc, cbmoc);
}

// The volume is set without an open device, since the handle is only compared with the two
// accepted values.
MMRESULT WINAPI midiOutSetVolume(HMIDIOUT hmo, DWORD dwVolume) {
    if (!is_midi_device(hmo)) return MMSYSERR_INVALHANDLE;
    set_midi_volume(dwVolume);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutGetVolume(HMIDIOUT hmo, DWORD* pdwVolume) {
    return copy_volume(is_midi_device(hmo), midi_volume(), pdwVolume);
}
