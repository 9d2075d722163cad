// Short forms of the device commands the tests send.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace orv::testing {

// Sends device commands through mciSendCommandA with zeroed parameter blocks, setting the flags
// that match the fields filled in, and hands back the error code. open_device yields the id that
// the later commands take, or 0 when the open fails.
inline MCIERROR open_device(const char* type, const std::string& element, MCIDEVICEID& id) {
    MCI_OPEN_PARMSA p{};
    p.lpstrDeviceType = type;
    p.lpstrElementName = element.c_str();
    MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&p));
    id = e ? 0 : p.wDeviceID;
    return e;
}

inline MCIERROR set_milliseconds(MCIDEVICEID id) {
    MCI_SET_PARMS p{};
    p.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    return mciSendCommandA(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&p));
}

inline MCIERROR status(MCIDEVICEID id, DWORD item, DWORD_PTR& value) {
    MCI_STATUS_PARMS p{};
    p.dwItem = item;
    MCIERROR e = mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&p));
    // Copied on failure too: `value` is then 0 unless the call wrote to the block.
    value = p.dwReturn;
    return e;
}

// Drops the error code, so a refused query can look like a real 0; use the other form where that
// matters.
inline DWORD_PTR status(MCIDEVICEID id, DWORD item) {
    DWORD_PTR v = 0;
    status(id, item, v);
    return v;
}

inline MCIERROR play(MCIDEVICEID id) {
    MCI_PLAY_PARMS p{};
    return mciSendCommandA(id, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&p));
}

inline MCIERROR seek(MCIDEVICEID id, DWORD ms) {
    MCI_SEEK_PARMS p{};
    p.dwTo = ms;
    return mciSendCommandA(id, MCI_SEEK, MCI_TO, reinterpret_cast<DWORD_PTR>(&p));
}

inline MCIERROR play_from(MCIDEVICEID id, DWORD ms) {
    MCI_PLAY_PARMS p{};
    p.dwFrom = ms;
    return mciSendCommandA(id, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&p));
}

// For messages that need neither flags nor a block.
inline MCIERROR command(MCIDEVICEID id, UINT msg) { return mciSendCommandA(id, msg, 0, 0); }

// Replaces any earlier value and holds for the whole process until set again.
inline void use_audio_sink(const std::string& description) { setenv("ORVELLINE_AUDIO_SINK", description.c_str(), 1); }

inline std::string error_text(MCIERROR e) {
    char buf[128];
    mciGetErrorStringA(e, buf, sizeof buf);
    return buf;
}

}  // namespace orv::testing
