/*
 * Watches a sink's input pad with a probe, which updates two atomics as data and events pass on
 * the pipeline's threads. The object and the probe share those atomics, so queries read them
 * without a lock. Everything is let through unchanged.
 */
#include "platform/modules/gst/sound_flow.h"

namespace orv::mm {

struct SoundFlow::State {
    std::atomic<uint64_t> buffers{0};
    std::atomic<bool> ended{false};
};

namespace {

using Shared = std::shared_ptr<SoundFlow::State>;

GstPadProbeReturn on_flow(GstPad*, GstPadProbeInfo* info, gpointer user) {
    SoundFlow::State& s = *static_cast<Shared*>(user)->get();
    // A buffer list adds one, however many buffers it holds.
    if (GST_PAD_PROBE_INFO_TYPE(info) & (GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST)) {
        ++s.buffers;
        return GST_PAD_PROBE_OK;
    }
    switch (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info))) {
        case GST_EVENT_EOS: s.ended = true; break;
        case GST_EVENT_STREAM_START:
        case GST_EVENT_FLUSH_STOP: s.ended = false; break;
        default: break;
    }
    return GST_PAD_PROBE_OK;
}

}  // namespace

SoundFlow::SoundFlow(GstElement* sink)
    : pad_(gst_element_get_static_pad(sink, "sink")), state_(std::make_shared<State>()) {
    if (!pad_) return;
    const auto types = GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                       GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH);
    // The probe holds a shared_ptr of its own, deleted by the destroy notify, so the state lives
    // as long as either side needs it.
    probe_ = gst_pad_add_probe(pad_, types, on_flow, new Shared(state_), [](gpointer p) { delete static_cast<Shared*>(p); });
}

SoundFlow::~SoundFlow() {
    if (!pad_) return;
    if (probe_) gst_pad_remove_probe(pad_, probe_);
    gst_object_unref(pad_);
}

bool SoundFlow::going_on() const { return pad_ && gst_pad_is_linked(pad_) && !state_->ended; }

uint64_t SoundFlow::buffers() const { return state_->buffers; }

}  // namespace orv::mm
