/*
 * Keeps an output from seeing its sound format until the stream is released. The constructor puts
 * a blocking probe on the output's "sink" pad; when the format or the end arrives there, the
 * streaming thread records it in the shared state and posts a message for whoever watches the bus.
 * release() then takes the block away and waits for the first buffer. The probes share the state's
 * ownership, so it outlives the HeldSound if a probe does.
 */
#include "platform/modules/gst/held_sound.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace orv::mm {
namespace {

constexpr const char* kNews = "orv-held-sound";

// Sets "async" on the sinks within the output: whether a change to the
// paused state waits for them to have their first buffer.
void set_async(GstElement* output, gboolean async) {
    // Asked for first, since g_object_set warns on a property the element lacks.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(output), "async")) g_object_set(output, "async", async, nullptr);
    if (!GST_IS_BIN(output)) return;
    GstIterator* all = gst_bin_iterate_recurse(GST_BIN(output));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(all, &item) == GST_ITERATOR_OK) {
        GObject* element = G_OBJECT(g_value_get_object(&item));
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "async")) g_object_set(element, "async", async, nullptr);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(all);
}

}  // namespace

struct HeldSound::State {
    std::mutex lock;
    std::condition_variable changed;
    Reached reached = Reached::Nothing;
    bool buffer = false;  // a buffer has reached the output since the release
};

namespace {

using SharedState = std::shared_ptr<HeldSound::State>;

HeldSound::State& state_of(gpointer user) { return **static_cast<SharedState*>(user); }
// Each probe owns a heap copy of the shared pointer, which unshare deletes when the probe goes.
gpointer share(const SharedState& s) { return new SharedState(s); }
void unshare(gpointer p) { delete static_cast<SharedState*>(p); }

void tell(GstPad* pad) {
    if (GstElement* output = gst_pad_get_parent_element(pad)) {
        gst_element_post_message(output, gst_message_new_application(GST_OBJECT(output), gst_structure_new_empty(kNews)));
        gst_object_unref(output);
    }
}

// Holds the sound at its format, which would open the output's stream; lets
// every other event by.
GstPadProbeReturn hold_at_format(GstPad* pad, GstPadProbeInfo* info, gpointer user) {
    const GstEventType type = GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info));
    const bool format = type == GST_EVENT_CAPS;
    if (!format && type != GST_EVENT_EOS) return GST_PAD_PROBE_PASS;
    {
        // The lock ends before tell(): a bus sync handler runs on the posting thread and may call
        // reached(), which takes it again.
        HeldSound::State& s = state_of(user);
        std::lock_guard<std::mutex> hold(s.lock);
        s.reached = format ? HeldSound::Reached::Format : HeldSound::Reached::End;
    }
    tell(pad);
    // OK from a blocking probe keeps the pad blocked with the format waiting; PASS lets the event
    // through.
    return format ? GST_PAD_PROBE_OK : GST_PAD_PROBE_PASS;
}

GstPadProbeReturn note_buffer(GstPad*, GstPadProbeInfo*, gpointer user) {
    HeldSound::State& s = state_of(user);
    std::lock_guard<std::mutex> hold(s.lock);
    s.buffer = true;
    s.changed.notify_all();
    return GST_PAD_PROBE_REMOVE;
}

}  // namespace

HeldSound::HeldSound(GstElement* output)
    : state_(std::make_shared<State>()), output_(output), pad_(gst_element_get_static_pad(output, "sink")) {
    // Without a pad nothing is held: fed() is false and release() returns true at once.
    if (!pad_) return;
    set_async(output_, FALSE);
    hold_ = gst_pad_add_probe(pad_, GstPadProbeType(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                              hold_at_format, share(state_), unshare);
}

HeldSound::~HeldSound() {
    if (!pad_) return;
    if (hold_) gst_pad_remove_probe(pad_, hold_);
    gst_object_unref(pad_);
}

HeldSound::Reached HeldSound::reached() const {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->reached;
}

bool HeldSound::fed() const { return pad_ && gst_pad_is_linked(pad_); }

bool HeldSound::release(std::chrono::milliseconds wait) {
    if (!hold_) return true;
    // No buffer can be expected here, so waiting for one would only use up the whole bound.
    if (!fed() || reached() == Reached::End) {
        gst_pad_remove_probe(pad_, std::exchange(hold_, 0));
        return true;
    }
    // Added while the pad is still blocked; after the unblocking, the first buffer could pass
    // unnoticed.
    gst_pad_add_probe(pad_, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST), note_buffer,
                      share(state_), unshare);
    // Zeroing hold_ keeps the destructor from removing the probe again and makes a second
    // release() return true immediately.
    gst_pad_remove_probe(pad_, std::exchange(hold_, 0));
    bool came;
    {
        std::unique_lock<std::mutex> hold(state_->lock);
        came = state_->changed.wait_for(hold, wait, [&] { return state_->buffer; });
    }
    set_async(output_, TRUE);  // later pauses and seeks wait for the sound too
    return came;
}

bool is_held_sound_news(GstMessage* m) {
    return GST_MESSAGE_TYPE(m) == GST_MESSAGE_APPLICATION && gst_message_has_name(m, kNews);
}

}  // namespace orv::mm
