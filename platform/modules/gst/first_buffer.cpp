/*
 * A pad probe marks a shared flag when data reaches the sink, and starved() reads it from any
 * thread.
 */
#include "platform/modules/gst/first_buffer.h"

namespace orv::mm {
namespace {

using Seen = std::shared_ptr<std::atomic<bool>>;

GstPadProbeReturn on_buffer(GstPad*, GstPadProbeInfo*, gpointer user) {
    static_cast<Seen*>(user)->get()->store(true);
    return GST_PAD_PROBE_OK;
}

}  // namespace

FirstBufferWatch::FirstBufferWatch(GstElement* sink) : pad_(gst_element_get_static_pad(sink, "sink")) {
    if (!pad_) return;
    // The probe holds its own reference to the flag, freed with the probe, so a late callback
    // never writes to a destroyed watch.
    probe_ = gst_pad_add_probe(pad_, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                               on_buffer, new Seen(seen_), [](gpointer p) { delete static_cast<Seen*>(p); });
}

FirstBufferWatch::~FirstBufferWatch() {
    if (!pad_) return;
    if (probe_) gst_pad_remove_probe(pad_, probe_);
    gst_object_unref(pad_);
}

bool FirstBufferWatch::starved() const { return pad_ && gst_pad_is_linked(pad_) && !seen_->load(); }

}  // namespace orv::mm
