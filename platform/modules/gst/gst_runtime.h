// GStreamer, brought up at the first media command that needs it.
#pragma once

namespace orv::mm {

// True once GStreamer is initialised; false when it cannot be.
bool ensure_gstreamer();

}  // namespace orv::mm
