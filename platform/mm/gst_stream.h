// One media device on GStreamer: a playbin on the device's file.
#pragma once

#include <memory>
#include <optional>

#include "platform/mm/engine.h"

namespace orv::mm {

// Builds the pipeline and waits, bounded, for it to preroll.
MCIERROR open_gst_stream(const OpenRequest& request, std::optional<DWORD> exact_length,
                         std::unique_ptr<Stream>& out);

}  // namespace orv::mm
