// mciSendStringA: "stop" and "close" of a named device or of all of them;
// "info" of a device type.
#include <string_view>
#include <vector>

#include "platform/fs/path_mapping.h"
#include "platform/mm/device_registry.h"
#include "platform/mm/mci_info.h"

namespace orv::mm {
namespace {

// Splits on runs of spaces and tabs. The results are views into text, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // Trailing blanks leave start equal to i, so no empty word is added: " stop  a " gives
        // just "stop" and "a".
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

MCIERROR run(std::string_view command, LPSTR reply, UINT reply_length) {
    std::vector<std::string_view> w = words(command);
    if (w.empty()) return MCIERR_MISSING_COMMAND_STRING;
    if (fs::same_name(w[0], "info")) return device_info(w, reply, reply_length);
    const bool stop = fs::same_name(w[0], "stop");
    if (!stop && !fs::same_name(w[0], "close")) return MCIERR_UNRECOGNIZED_COMMAND;
    if (w.size() < 2) return MCIERR_MISSING_DEVICE_NAME;
    if (w.size() > 2) return MCIERR_EXTRA_CHARACTERS;

    // A name may match several devices, since those opened without an alias share their type's
    // name; the command goes to each of them.
    std::vector<MCIDEVICEID> ids = fs::same_name(w[1], "all") ? open_devices() : devices_named(w[1]);
    // "all" with nothing open is a success, while a name that matches nothing is an error.
    if (ids.empty() && !fs::same_name(w[1], "all")) return MCIERR_INVALID_DEVICE_NAME;
    for (MCIDEVICEID id : ids) {
        // The results of the separate stops and closes are not passed on; the command returns 0
        // once it has gone through the list.
        if (stop)
            find_device(id)->stream->stop();
        else
            close_device(id);
    }
    return 0;
}

}  // namespace
}  // namespace orv::mm

MCIERROR WINAPI mciSendStringA(LPCSTR lpstrCommand, LPSTR lpstrReturnString, UINT uReturnLength, HWND) {
    // Emptied first, so that a command that fails or has no reply leaves an empty string rather
    // than old contents.
    if (lpstrReturnString && uReturnLength > 0) lpstrReturnString[0] = '\0';
    if (!lpstrCommand) return MCIERR_MISSING_COMMAND_STRING;
    return orv::mm::run(lpstrCommand, lpstrReturnString, uReturnLength);
}
