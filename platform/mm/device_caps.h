// Filling the capability records and the volume words that the output queries return.
#pragma once

#include <cstring>

#include "platform/platform.h"

namespace orv::mm {

inline void fill_name(CHAR (&name)[MAXPNAMELEN], const char* text) {
    std::strncpy(name, text, MAXPNAMELEN - 1);
    name[MAXPNAMELEN - 1] = '\0';
}

template <typename Caps>
inline MMRESULT copy_out(const Caps& caps, Caps* out, UINT size) {
    if (!out) return MMSYSERR_INVALPARAM;
    std::memcpy(out, &caps, size < sizeof caps ? size : sizeof caps);
    return MMSYSERR_NOERROR;
}

// The answer of a volume query on a device that is one (`known`) or not.
inline MMRESULT copy_volume(bool known, DWORD volume, DWORD* out) {
    if (!known) return MMSYSERR_INVALHANDLE;
    if (!out) return MMSYSERR_INVALPARAM;
    *out = volume;
    return MMSYSERR_NOERROR;
}

}  // namespace orv::mm
