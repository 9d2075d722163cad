// A source element that gives GStreamer one byte range of a file and no
// other byte of it.
#pragma once

#include <gst/gst.h>

#include <cstdint>

namespace orv::mm {

// What the element after the source works in, which is what a seek asks
// for: bytes (a parser), or time (a decoder that counts its own samples
// from a block's time), by whole blocks of `block_bytes` holding
// `block_frames` frames at `rate` frames a second.
struct RangeTiming {
    GstFormat format = GST_FORMAT_BYTES;
    uint32_t block_bytes = 1;
    uint32_t block_frames = 0;
    uint32_t rate = 0;
};

// An appsrc that reads [offset, offset + size) of `fd` (duplicated; the
// caller keeps its own) in buffers of `piece` bytes, typed as `caps`
// (taken), then ends the stream; seekable as `timing` says. A floating
// element, or nullptr.
GstElement* make_byte_range_src(int fd, uint64_t offset, uint64_t size, uint64_t piece, GstCaps* caps,
                                const RangeTiming& timing);

}  // namespace orv::mm
