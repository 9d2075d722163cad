/*
 * Looks once for a misleading index and, if there is one, has its four-byte id read as JUNK in the
 * buffers a source sends on; the file itself is not changed. The index offset passes from the
 * signal handler to a probe on the source's pad, each owning a heap copy that its destroy callback
 * frees. Sources set up before the handler is connected get no probe.
 */
#include "platform/modules/gst/avi_index_mask.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/formats/avi_index.h"

namespace orv::mm {
namespace {

constexpr char kHiddenId[] = "JUNK";
constexpr uint64_t kIdBytes = 4;

// Writes the hidden id over those bytes of the index's id that the buffer holds.
GstPadProbeReturn hide_index(GstPad*, GstPadProbeInfo* info, gpointer data) {
    const uint64_t id_at = *static_cast<const uint64_t*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    const uint64_t begin = GST_BUFFER_OFFSET(buffer);
    if (begin == GST_BUFFER_OFFSET_NONE) return GST_PAD_PROBE_OK;
    const uint64_t end = begin + gst_buffer_get_size(buffer);
    // The id may straddle two buffers: with id_at 1022, a buffer covering 0 to 1024 gets "JU" and
    // the next one "NK".
    const uint64_t from = std::max(begin, id_at), to = std::min(end, id_at + kIdBytes);
    if (from >= to) return GST_PAD_PROBE_OK;
    buffer = gst_buffer_make_writable(buffer);
    gst_buffer_fill(buffer, from - begin, kHiddenId + (from - id_at), to - from);
    // Making the buffer writable may have replaced it with a copy, so the probe must hand on the
    // new pointer.
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    return GST_PAD_PROBE_OK;
}

void on_source_setup(GstElement*, GstElement* source, gpointer data) {
    GstPad* pad = gst_element_get_static_pad(source, "src");
    if (!pad) return;
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, hide_index, new uint64_t(*static_cast<uint64_t*>(data)),
                      [](gpointer at) { delete static_cast<uint64_t*>(at); });
    gst_object_unref(pad);
}

}  // namespace

void mask_misleading_avi_index(GstElement* playbin, int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return;
    const std::optional<uint64_t> index = misleading_avi_index(FileSource(fd, uint64_t(st.st_size)));
    if (!index) return;
    g_signal_connect_data(playbin, "source-setup", G_CALLBACK(on_source_setup), new uint64_t(*index),
                          [](gpointer at, GClosure*) { delete static_cast<uint64_t*>(at); }, GConnectFlags(0));
}

}  // namespace orv::mm
