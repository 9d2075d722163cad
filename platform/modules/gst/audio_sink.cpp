#include "platform/modules/gst/audio_sink.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/modules/gst/output_formats.h"
#include "platform/modules/gst/stream_properties.h"

namespace orv::mm {
namespace {

constexpr const char* kSetting = "ORVELLINE_AUDIO_SINK";

// The probe runs on streaming threads and is deleted from the thread that
// stops the pipeline. GStreamer orders the two with GLib's futex locks; the
// state's own lock, held through each call and taken before the deletion,
// orders them for ThreadSanitizer as well.
struct ProbeState {
    std::mutex lock;
    std::shared_ptr<ChannelGain> gain;
    GstAudioInfo info;
    bool have_info = false;
};

void scale(ProbeState& s, GstBuffer* buffer) {
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READWRITE)) return;
    s.gain->apply(s.info, map.data, map.size);
    gst_buffer_unmap(buffer, &map);
}

GstPadProbeReturn on_data(GstPad*, GstPadProbeInfo* info, gpointer user) {
    auto& s = *static_cast<ProbeState*>(user);
    std::lock_guard<std::mutex> hold(s.lock);
    if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            s.have_info = gst_audio_info_from_caps(&s.info, caps);
        }
        return GST_PAD_PROBE_OK;
    }
    if (!s.have_info || s.gain->unity()) return GST_PAD_PROBE_OK;  // passes untouched, and uncopied
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
        GST_PAD_PROBE_INFO_DATA(info) = buffer;
        scale(s, buffer);
    } else if (info->type & GST_PAD_PROBE_TYPE_BUFFER_LIST) {
        GstBufferList* list = gst_buffer_list_make_writable(GST_PAD_PROBE_INFO_BUFFER_LIST(info));
        GST_PAD_PROBE_INFO_DATA(info) = list;
        for (guint i = 0; i < gst_buffer_list_length(list); ++i) scale(s, gst_buffer_list_get_writable(list, i));
    }
    return GST_PAD_PROBE_OK;
}

GstElement* describe_sink() {
    const char* description = std::getenv(kSetting);
    if (!description || !*description) return gst_element_factory_make("autoaudiosink", nullptr);
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(description, TRUE, &error);
    if (error) {
        g_error_free(error);
        if (bin) gst_object_unref(bin);
        return nullptr;
    }
    return bin;
}

bool made_by(GstObject* object, const char* factory_name) {
    GstElementFactory* factory = GST_IS_ELEMENT(object) ? gst_element_get_factory(GST_ELEMENT(object)) : nullptr;
    return factory && g_strcmp0(GST_OBJECT_NAME(factory), factory_name) == 0;
}

// Whether the sink holds autoaudiosink's stand-in: the fakesink it plugs,
// with a warning only, when no output it tried would open.
bool holds_stand_in(GstElement* sink) {
    if (!GST_IS_BIN(sink)) return false;
    bool found = false;
    GstIterator* fakes = gst_bin_iterate_all_by_element_factory_name(GST_BIN(sink), "fakesink");
    GValue item = G_VALUE_INIT;
    while (!found && gst_iterator_next(fakes, &item) == GST_ITERATOR_OK) {
        GstObject* parent = gst_object_get_parent(GST_OBJECT(g_value_get_object(&item)));
        found = parent && made_by(parent, "autoaudiosink");
        if (parent) gst_object_unref(parent);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(fakes);
    return found;
}

// Takes the sink to READY, where it connects to its server or opens its
// device; false, with the sink back in NULL, when there is no such output.
bool open_output(GstElement* sink) {
    if (gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE && !holds_stand_in(sink)) return true;
    gst_element_set_state(sink, GST_STATE_NULL);
    return false;
}

void discard(GstElement* sink) { gst_object_unref(gst_object_ref_sink(sink)); }

void close_sink(GstElement* sink) {
    gst_element_set_state(sink, GST_STATE_NULL);
    discard(sink);
}

// A new sink with its output open, labelled for `media_role`.
GstElement* opened_sink(const char* media_role) {
    GstElement* sink = describe_sink();
    if (!sink) return nullptr;
    label_audio_streams(sink, media_role);
    if (!open_output(sink)) {
        discard(sink);
        return nullptr;
    }
    remember_output_formats(sink);
    return sink;
}

// A sink opened on a thread of its own, which a stalled server holds in the
// caller's place: the caller waits for it at most kOutputWait, and a sink
// that opens later is closed there.
GstElement* opened_sink_within_wait(const char* media_role) {
    struct Opening {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false, abandoned = false;
        GstElement* sink = nullptr;
    };
    auto opening = std::make_shared<Opening>();
    std::thread([opening, media_role] {
        GstElement* sink = opened_sink(media_role);
        std::unique_lock<std::mutex> hold(opening->lock);
        if (opening->abandoned) {
            hold.unlock();
            if (sink) close_sink(sink);
            return;
        }
        opening->sink = sink;
        opening->done = true;
        opening->ended.notify_all();
    }).detach();
    std::unique_lock<std::mutex> hold(opening->lock);
    if (opening->ended.wait_for(hold, kOutputWait, [&] { return opening->done; })) return opening->sink;
    opening->abandoned = true;
    return nullptr;
}

// A sink for music opened ahead of the stream that needs it: at start-up,
// or on a thread of its own while a device builds the rest of its pipeline.
// An opening that a stalled server holds holds only its own thread.
class SpareSink {
public:
    // A newer sink replaces the one kept; a failed opening keeps it.
    void put(GstElement* sink) {
        GstElement* old = nullptr;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (sink) old = std::exchange(sink_, sink);
            none_opened_ = !sink_;
        }
        if (old) close_sink(old);
    }
    // The start-up's sink, wanted only until the first device takes one: a
    // spare kept past that could outlive its output (a restarted server).
    void put_ahead(GstElement* sink) {
        GstElement* dropped = sink;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!taken_) {
                dropped = sink ? std::exchange(sink_, sink) : nullptr;
                none_opened_ = !sink_;
            }
        }
        if (dropped) close_sink(dropped);
    }
    void open_soon() {
        std::lock_guard<std::mutex> hold(lock_);
        drop_opening_ = false;  // one still opening is wanted again
        if (sink_ || opening_) return;
        opening_ = true;
        std::thread([this] {
            GstElement* sink = opened_sink(kMusicRole);
            bool unwanted = false;
            {
                std::lock_guard<std::mutex> hold(lock_);
                unwanted = std::exchange(drop_opening_, false);
            }
            if (!unwanted)
                put(sink);
            else if (sink)
                close_sink(sink);
            std::lock_guard<std::mutex> done(lock_);
            opening_ = false;
            opened_.notify_all();
        }).detach();
    }
    // Closes the spare at once; one still opening is closed once it opens.
    void drop() {
        GstElement* sink = nullptr;
        {
            std::lock_guard<std::mutex> hold(lock_);
            sink = std::exchange(sink_, nullptr);
            drop_opening_ = opening_;
            taken_ = true;
        }
        if (sink) close_sink(sink);
    }
    bool holds() {
        std::lock_guard<std::mutex> hold(lock_);
        return sink_ != nullptr;
    }
    // The spare, once any opening is done or `wait` has passed; `none_opens`
    // tells that no output opened (an opening just found none, so that it is
    // not tried again at once, or one still at work has stalled).
    GstElement* take(bool& none_opens, std::chrono::milliseconds wait) {
        std::unique_lock<std::mutex> hold(lock_);
        const bool done = opened_.wait_for(hold, wait, [this] { return !opening_; });
        none_opens = std::exchange(none_opened_, false) || !done;
        taken_ = true;
        return std::exchange(sink_, nullptr);
    }

private:
    std::mutex lock_;
    std::condition_variable opened_;
    GstElement* sink_ = nullptr;
    bool none_opened_ = false;
    bool taken_ = false;
    bool opening_ = false;
    bool drop_opening_ = false;
};

// Never destroyed: the thread that prepares the engine may still be filling
// it while the program exits; the system closes the output then.
SpareSink& spare() {
    static SpareSink* const s = new SpareSink;
    return *s;
}

}  // namespace

GstElement* make_audio_sink(std::shared_ptr<ChannelGain> gain, const char* media_role) {
    bool none_opens = false;
    GstElement* sink = g_strcmp0(media_role, kMusicRole) == 0 ? spare().take(none_opens, kOutputWait) : nullptr;
    if (!sink && !none_opens) sink = opened_sink_within_wait(media_role);
    if (!sink) return nullptr;
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    if (!pad) {
        close_sink(sink);
        return nullptr;
    }
    auto* state = new ProbeState;
    state->gain = std::move(gain);
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                      GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      on_data, state, [](gpointer p) {
                          auto* s = static_cast<ProbeState*>(p);
                          { std::lock_guard<std::mutex> after_the_last_call(s->lock); }
                          delete s;
                      });
    gst_object_unref(pad);
    return sink;
}

void open_spare_audio_sink() { spare().put_ahead(opened_sink(kMusicRole)); }

void open_spare_audio_sink_soon() { spare().open_soon(); }

void close_spare_audio_sink() { spare().drop(); }

bool audio_output_available() {
    if (spare().holds()) return true;  // an output opened ahead answers for itself
    GstElement* sink = opened_sink_within_wait(kMusicRole);
    if (sink) close_sink(sink);
    return sink != nullptr;
}

}  // namespace orv::mm
