// A source element that gives GStreamer one byte range of a file and no
// other byte of it.
#pragma once

#include <gst/gst.h>

#include <cstdint>

namespace orv::mm {

// An appsrc that reads [offset, offset + size) of `fd` (duplicated; the
// caller keeps its own) in buffers of `piece` bytes, typed as `caps`
// (taken), then ends the stream. Its segment is in `format`: bytes for a
// parser, time for a decoder that counts its own samples. A floating
// element, or nullptr.
GstElement* make_byte_range_src(int fd, uint64_t offset, uint64_t size, uint64_t piece, GstCaps* caps,
                                GstFormat format);

}  // namespace orv::mm
