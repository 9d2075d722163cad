/*
 * Serves one slice of a file through an appsrc, reading only when asked. need_data pushes the next
 * piece or, once the range is used up, ends the stream; seek_data moves the read position. Both
 * work on one Range, which owns the duplicated descriptor until close_range releases the two
 * together.
 */
#include "platform/modules/gst/byte_range_src.h"

#include <fcntl.h>
#include <gst/app/gstappsrc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace orv::mm {
namespace {

// Positions are absolute file offsets with begin <= at <= end; the unsigned subtractions here rely
// on that order, so a seek clamps to it.
struct Range {
    int fd = -1;
    uint64_t begin = 0;
    uint64_t at = 0;
    uint64_t end = 0;
    uint64_t piece = 0;
    RangeTiming timing;
    GstClockTime stamp = GST_CLOCK_TIME_NONE;  // of the next piece, after a seek in time

    // Moves to `offset` of the segment's format; false for a time the
    // blocks do not tell.
    bool seek(uint64_t offset) {
        if (timing.format == GST_FORMAT_BYTES) {
            at = begin + std::min(offset, end - begin);
            return true;
        }
        if (timing.format != GST_FORMAT_TIME || !timing.block_frames || !timing.rate) return false;
        // Rounds down to a whole block. With 400 frames a block at 8000 a second, a seek to 120 ms
        // gives block 2, and stamp becomes 100 ms, the time where that block really starts.
        const uint64_t block = gst_util_uint64_scale(offset, timing.rate, uint64_t(timing.block_frames) * GST_SECOND);
        const uint64_t blocks = (end - begin) / timing.block_bytes;
        const uint64_t to = std::min(block, blocks);
        at = begin + to * timing.block_bytes;
        stamp = gst_util_uint64_scale(to * timing.block_frames, GST_SECOND, timing.rate);
        return true;
    }
};

void close_range(gpointer user) {
    auto* r = static_cast<Range*>(user);
    close(r->fd);
    delete r;
}

// Reads the next piece; a short read ends the piece where the file ended.
GstBuffer* read_piece(Range& r) {
    const uint64_t want = std::min(r.piece, r.end - r.at);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, want, nullptr);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    uint64_t got = 0;
    while (got < want) {
        const ssize_t n = pread(r.fd, map.data + got, want - got, off_t(r.at + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += uint64_t(n);
    }
    gst_buffer_unmap(buffer, &map);
    gst_buffer_set_size(buffer, gssize(got));
    // Only the first piece after a seek in time carries a timestamp; the exchange clears it for
    // those that follow.
    GST_BUFFER_PTS(buffer) = std::exchange(r.stamp, GST_CLOCK_TIME_NONE);
    // After a short read or an error the range counts as used up, so the next need_data ends the
    // stream instead of reading again.
    r.at = got == want ? r.at + got : r.end;
    return buffer;
}

void need_data(GstAppSrc* src, guint, gpointer user) {
    auto& r = *static_cast<Range*>(user);
    if (r.at < r.end) {
        GstBuffer* buffer = read_piece(r);
        if (gst_buffer_get_size(buffer) > 0) {
            gst_app_src_push_buffer(src, buffer);
            return;
        }
        gst_buffer_unref(buffer);
    }
    gst_app_src_end_of_stream(src);
}

gboolean seek_data(GstAppSrc*, guint64 offset, gpointer user) { return static_cast<Range*>(user)->seek(offset); }

}  // namespace

GstElement* make_byte_range_src(int fd, uint64_t offset, uint64_t size, uint64_t piece, GstCaps* caps,
                                const RangeTiming& timing) {
    GstElement* element = gst_element_factory_make("appsrc", nullptr);
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (!element || own < 0) {
        // The new element is still floating, so its reference is sunk before it is dropped.
        if (element) gst_object_unref(gst_object_ref_sink(element));
        if (own >= 0) close(own);
        // The caps are consumed on failure as well, so the caller must not release them on either
        // path.
        gst_caps_unref(caps);
        return nullptr;
    }
    GstAppSrc* src = GST_APP_SRC(element);
    gst_app_src_set_caps(src, caps);
    gst_caps_unref(caps);
    gst_app_src_set_size(src, gint64(size));
    gst_app_src_set_stream_type(src, GST_APP_STREAM_TYPE_SEEKABLE);
    // This sets the unit of the offsets that seek_data receives, so it has to be the same format
    // that Range::seek checks.
    g_object_set(element, "format", timing.format, nullptr);
    GstAppSrcCallbacks callbacks{};
    callbacks.need_data = need_data;
    callbacks.seek_data = seek_data;
    // The Range takes over the duplicate here, with reading set to start at the beginning of the
    // slice.
    gst_app_src_set_callbacks(src, &callbacks, new Range{own, offset, offset, offset + size, piece, timing}, close_range);
    return element;
}

}  // namespace orv::mm
