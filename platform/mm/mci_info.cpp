/*
 * Answers the info command by checking the word count, the device type and the item in turn, then
 * copying the engine's product text.
 */
#include "platform/mm/mci_info.h"

#include <string>

#include "platform/fs/path_mapping.h"
#include "platform/mm/engine.h"
#include "platform/mm/media_device.h"

namespace orv::mm {

MCIERROR device_info(std::span<const std::string_view> words, LPSTR reply, UINT reply_length) {
    if (words.size() < 2) return MCIERR_MISSING_DEVICE_NAME;
    if (words.size() < 3) return MCIERR_MISSING_PARAMETER;
    if (words.size() > 3) return MCIERR_EXTRA_CHARACTERS;
    if (!kind_of_type(words[1])) return MCIERR_INVALID_DEVICE_NAME;
    if (!fs::same_name(words[2], "product")) return MCIERR_UNRECOGNIZED_KEYWORD;
    // Having nowhere to write counts as success. It also keeps reply_length - 1 below from
    // wrapping round at zero.
    if (!reply || reply_length == 0) return 0;
    std::string product = gstreamer_engine().product();
    // One byte is kept for the terminator: a reply_length of 8 takes at most 7 characters, and
    // longer text is cut.
    size_t n = std::min<size_t>(product.size(), reply_length - 1);
    product.copy(reply, n);
    reply[n] = '\0';
    return 0;
}

}  // namespace orv::mm
