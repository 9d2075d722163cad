// The "info" string command: what stands behind a device type.
#pragma once

#include <span>
#include <string_view>

#include "platform/platform.h"

namespace orv::mm {

// "info TYPE product": the media engine's name and version as the running
// library reports them, e.g. "GStreamer 1.22.0". `words` is the whole command.
MCIERROR device_info(std::span<const std::string_view> words, LPSTR reply, UINT reply_length);

}  // namespace orv::mm
