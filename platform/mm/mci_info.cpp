#include "platform/mm/mci_info.h"

#include <gst/gst.h>

#include <string>

#include "platform/fs/path_mapping.h"
#include "platform/mm/media_device.h"

namespace orv::mm {

namespace {

// The library's own version, known without initialising it.
std::string engine_product() {
    guint major = 0, minor = 0, micro = 0, nano = 0;
    gst_version(&major, &minor, &micro, &nano);
    return "GStreamer " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(micro);
}

}  // namespace

MCIERROR device_info(std::span<const std::string_view> words, LPSTR reply, UINT reply_length) {
    if (words.size() < 2) return MCIERR_MISSING_DEVICE_NAME;
    if (words.size() < 3) return MCIERR_MISSING_PARAMETER;
    if (words.size() > 3) return MCIERR_EXTRA_CHARACTERS;
    if (!kind_of_type(words[1])) return MCIERR_INVALID_DEVICE_NAME;
    if (!fs::same_name(words[2], "product")) return MCIERR_UNRECOGNIZED_KEYWORD;
    if (!reply || reply_length == 0) return 0;
    std::string product = engine_product();
    size_t n = std::min<size_t>(product.size(), reply_length - 1);
    product.copy(reply, n);
    reply[n] = '\0';
    return 0;
}

}  // namespace orv::mm
