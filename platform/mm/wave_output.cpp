// Wave output device 0: its capabilities and its volume.
#include "platform/mm/device_caps.h"
#include "platform/mm/output_volume.h"

namespace {
// Wave output device 0 is passed as a null handle.
bool is_wave_device(HWAVEOUT h) { return reinterpret_cast<uintptr_t>(h) == 0; }
}  // namespace

using namespace orv::mm;

MMRESULT WINAPI waveOutGetDevCapsA(UINT_PTR uDeviceID, LPWAVEOUTCAPSA pwoc, UINT cbwoc) {
    if (uDeviceID != 0) return MMSYSERR_BADDEVICEID;
    WAVEOUTCAPSA caps{};
    fill_name(caps.szPname, "Orvelline wave output");
    caps.wChannels = 2;
    caps.dwSupport = wave_volume_control() ? WAVECAPS_VOLUME | WAVECAPS_LRVOLUME : 0;
    return copy_out(caps, pwoc, cbwoc);
}

MMRESULT WINAPI waveOutSetVolume(HWAVEOUT hwo, DWORD dwVolume) {
    if (!is_wave_device(hwo)) return MMSYSERR_INVALHANDLE;
    set_wave_volume(dwVolume);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetVolume(HWAVEOUT hwo, DWORD* pdwVolume) {
    return copy_volume(is_wave_device(hwo), wave_volume(), pdwVolume);
}
