// An AVI whose index misleads is played as one without: the demuxer is
// shown the index chunk under another id, and finds the chunks itself.
#pragma once

#include <gst/gst.h>

namespace orv::mm {

// Has every source `playbin` makes for the file on `fd` hide its index, if
// that index does not point at the chunks it names.
void mask_misleading_avi_index(GstElement* playbin, int fd);

}  // namespace orv::mm
