// mciSendCommandA: the command messages on media devices.
#include <string_view>

#include "platform/mm/device_registry.h"
#include "platform/mm/media_device.h"

namespace orv::mm {
namespace {

// Flags every command accepts: waiting is what every command here does anyway.
constexpr DWORD_PTR kCommonFlags = MCI_WAIT;

// A command's parameter block arrives as an integer holding its address. Zero becomes a null
// pointer, so a handler tests the result before it reads a field.
template <typename Parms>
Parms* block(DWORD_PTR p) {
    return reinterpret_cast<Parms*>(p);
}

// Each pointer in the block counts only when its flag is set, so the flag is tested before the
// field. The device id is written back only after a successful open.
MCIERROR open(DWORD_PTR flags, MCI_OPEN_PARMSA* parms) {
    constexpr DWORD_PTR needed = MCI_OPEN_TYPE | MCI_OPEN_ELEMENT;
    if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
    // Tested ahead of the general flag mask, so that a notify request gets this code and not
    // MCIERR_FLAGS_NOT_COMPATIBLE.
    if (flags & MCI_NOTIFY) return MCIERR_UNSUPPORTED_FUNCTION;
    if (flags & ~(needed | MCI_OPEN_ALIAS | kCommonFlags)) return MCIERR_FLAGS_NOT_COMPATIBLE;
    if (!(flags & MCI_OPEN_TYPE) || !parms->lpstrDeviceType) return MCIERR_DEVICE_TYPE_REQUIRED;
    if (!(flags & MCI_OPEN_ELEMENT) || !parms->lpstrElementName) return MCIERR_FILENAME_REQUIRED;
    // The alias flag with a null pointer counts as no alias. An empty alias skips the duplicate
    // test in open_media_device, and the device then answers to its type.
    std::string_view alias = (flags & MCI_OPEN_ALIAS) && parms->lpstrAlias ? parms->lpstrAlias : "";
    MCIDEVICEID id = 0;
    if (MCIERROR e = open_media_device(parms->lpstrDeviceType, parms->lpstrElementName, alias, id)) return e;
    parms->wDeviceID = id;
    return 0;
}

MCIERROR set(MediaDevice& d, DWORD_PTR flags, const MCI_SET_PARMS* parms) {
    if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
    if (flags & ~(MCI_SET_TIME_FORMAT | kCommonFlags)) return MCIERR_UNSUPPORTED_FUNCTION;
    if (!(flags & MCI_SET_TIME_FORMAT)) return MCIERR_MISSING_PARAMETER;
    return d.stream->set_time_format(parms->dwTimeFormat);
}

// The reply field is written only on success; on an error the caller's dwReturn keeps its old
// value.
MCIERROR status(MediaDevice& d, DWORD_PTR flags, MCI_STATUS_PARMS* parms) {
    if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
    if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
    if (flags & ~(MCI_STATUS_ITEM | kCommonFlags)) return MCIERR_UNSUPPORTED_FUNCTION;
    DWORD value = 0;
    MCIERROR e = 0;
    switch (parms->dwItem) {
        case MCI_STATUS_LENGTH: e = d.stream->length(value); break;
        case MCI_STATUS_POSITION: e = d.stream->position(value); break;
        case MCI_STATUS_MODE:
            // A stream's fault takes the place of its mode, so a program that polls the mode
            // learns here that playing failed.
            if (MCIERROR fault = d.stream->fault()) return fault;
            switch (d.stream->mode()) {
                case Mode::Stopped: value = MCI_MODE_STOP; break;
                case Mode::Playing: value = MCI_MODE_PLAY; break;
                case Mode::Paused: value = MCI_MODE_PAUSE; break;
            }
            break;
        default: return MCIERR_BAD_CONSTANT;
    }
    if (!e) parms->dwReturn = value;
    return e;
}

// Points past the length are the length: the stream ends there.
DWORD bounded_point(MediaDevice& d, DWORD ms) {
    DWORD length = 0;
    // A length that cannot be had leaves the point unclipped, for the stream's own seek to judge.
    // With a length of 5000, 7000 becomes 5000 and 3000 stays.
    if (d.stream->length(length)) return ms;
    return ms < length ? ms : length;
}

MCIERROR play(MediaDevice& d, DWORD_PTR flags, const MCI_PLAY_PARMS* parms) {
    // kCommonFlags is not applied here: play turns MCI_WAIT down, with the same code as MCI_TO and
    // MCI_NOTIFY.
    if (flags & (MCI_TO | MCI_NOTIFY | MCI_WAIT)) return MCIERR_UNSUPPORTED_FUNCTION;
    if (flags & ~MCI_FROM) return MCIERR_FLAGS_NOT_COMPATIBLE;
    if (flags & MCI_FROM) {
        if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
        // A failed seek ends the command before anything plays. Without MCI_FROM the block is not
        // read and may be null.
        if (MCIERROR e = d.stream->seek(bounded_point(d, parms->dwFrom))) return e;
    }
    return d.stream->play();
}

MCIERROR seek(MediaDevice& d, DWORD_PTR flags, const MCI_SEEK_PARMS* parms) {
    constexpr DWORD_PTR targets = MCI_TO | MCI_SEEK_TO_START | MCI_SEEK_TO_END;
    if (flags & MCI_NOTIFY) return MCIERR_UNSUPPORTED_FUNCTION;
    if (flags & ~(targets | kCommonFlags)) return MCIERR_FLAGS_NOT_COMPATIBLE;
    DWORD_PTR target = flags & targets;
    if (!target) return MCIERR_MISSING_PARAMETER;
    // Clearing the lowest set bit leaves something only when two or more targets were given:
    // MCI_TO with MCI_SEEK_TO_START is 0x108, and 0x108 & 0x107 is 0x100, so it is refused.
    if (target & (target - 1)) return MCIERR_FLAGS_NOT_COMPATIBLE;
    if (target == MCI_SEEK_TO_START) return d.stream->seek(0);
    // The largest DWORD lies past the end, so bounded_point turns it into the length when the
    // stream can tell one.
    if (target == MCI_SEEK_TO_END) return d.stream->seek(bounded_point(d, DWORD(-1)));
    // Only MCI_TO needs the block; the seeks to start and end return above and accept null.
    if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
    return d.stream->seek(bounded_point(d, parms->dwTo));
}

// Pause, stop and close take no flags of their own.
MCIERROR transport(MCIDEVICEID id, UINT msg, DWORD_PTR flags) {
    if (flags & ~kCommonFlags) return MCIERR_UNSUPPORTED_FUNCTION;
    MediaDevice* d = find_device(id);
    if (!d) return MCIERR_INVALID_DEVICE_ID;
    switch (msg) {
        case MCI_PAUSE: return d->stream->pause();
        case MCI_STOP: return d->stream->stop();
        // Both callers let only pause, stop and close through, so this is close. The device must
        // not be touched after it.
        default: return close_device(id) ? 0 : MCIERR_INVALID_DEVICE_ID;
    }
}

// One device's failure does not stop the others from getting the command: the loop goes on and the
// first error is returned. With no device open the result is 0.
MCIERROR on_all_devices(UINT msg, DWORD_PTR flags) {
    if (msg != MCI_STOP && msg != MCI_CLOSE && msg != MCI_PAUSE) return MCIERR_CANNOT_USE_ALL;
    MCIERROR result = 0;
    for (MCIDEVICEID id : open_devices())
        if (MCIERROR e = transport(id, msg, flags); e && !result) result = e;
    return result;
}

}  // namespace
}  // namespace orv::mm

using namespace orv::mm;

// Open comes first because no device exists yet, so its mciId is ignored. The first switch sorts
// out unknown messages before the id is looked up: a bad message on a bad id gives
// MCIERR_UNRECOGNIZED_COMMAND.
MCIERROR WINAPI mciSendCommandA(MCIDEVICEID mciId, UINT uMsg, DWORD_PTR dwParam1, DWORD_PTR dwParam2) {
    if (uMsg == MCI_OPEN) return open(dwParam1, block<MCI_OPEN_PARMSA>(dwParam2));
    if (mciId == MCI_ALL_DEVICE_ID) return on_all_devices(uMsg, dwParam1);
    switch (uMsg) {
        case MCI_PAUSE:
        case MCI_STOP:
        case MCI_CLOSE: return transport(mciId, uMsg, dwParam1);
        case MCI_SET:
        case MCI_STATUS:
        case MCI_SEEK:
        case MCI_PLAY: break;
        default: return MCIERR_UNRECOGNIZED_COMMAND;
    }
    MediaDevice* d = find_device(mciId);
    if (!d) return MCIERR_INVALID_DEVICE_ID;
    switch (uMsg) {
        case MCI_SET: return set(*d, dwParam1, block<MCI_SET_PARMS>(dwParam2));
        case MCI_STATUS: return status(*d, dwParam1, block<MCI_STATUS_PARMS>(dwParam2));
        case MCI_SEEK: return seek(*d, dwParam1, block<MCI_SEEK_PARMS>(dwParam2));
        // Only MCI_PLAY is left here, as the switch above let four messages through. A message
        // added there needs its own case here, or it would play.
        default: return play(*d, dwParam1, block<MCI_PLAY_PARMS>(dwParam2));
    }
}
