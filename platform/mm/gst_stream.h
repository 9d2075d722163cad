// One media device on GStreamer: our own pipeline on a wave file's sound, a
// playbin on any other file.
#pragma once

#include <memory>
#include <optional>

#include "platform/mm/engine.h"
#include "platform/mm/format_checks.h"

namespace orv::mm {

// Builds the pipeline and waits, bounded, for it to preroll.
MCIERROR open_gst_stream(const OpenRequest& request, const FormatCheck& format, std::unique_ptr<Stream>& out);

}  // namespace orv::mm
