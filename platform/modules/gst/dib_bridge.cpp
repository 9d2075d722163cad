#include "platform/modules/gst/dib_bridge.h"

#include <gst/video/video.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/formats/dib_format.h"

namespace orv::mm {
namespace {

constexpr const char* kFirstVideoPad = "video_0";

// What one stream's frames need; shared by the handlers that meet it.
struct Bridge {
    DibFormat dib;
    GstMemory* palette = nullptr;  // the palette plane, once the caps ask for one
    GstVideoInfo info{};           // the frames, as the caps last gave them
    bool add_palette = false;      // 8-bit frames: the palette plane goes after the pixels

    explicit Bridge(const DibFormat& d) : dib(d) {}
    ~Bridge() {
        if (palette) gst_memory_unref(palette);
    }
};
using SharedBridge = std::shared_ptr<Bridge>;

gpointer hold(const SharedBridge& b) { return new SharedBridge(b); }
void release(gpointer p) { delete static_cast<SharedBridge*>(p); }
void release_closure(gpointer p, GClosure*) { release(p); }
Bridge& bridge_of(gpointer p) { return **static_cast<SharedBridge*>(p); }

// Raw caps for a 16-bit DIB, which avidemux leaves of an unknown type: by
// the DIB rules its pixels are x-R5-G5-B5, little-endian.
GstCaps* caps_of_16_bit_dib(const DibFormat& dib, GstCaps* caps) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    if (!s || !gst_structure_has_name(s, "video/x-avi-unknown") || dib.bit_count != 16 || dib.width <= 0 ||
        dib.height == 0)
        return nullptr;
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGB15", "width", G_TYPE_INT, dib.width,
                               "height", G_TYPE_INT, std::abs(dib.height), "framerate", GST_TYPE_FRACTION, 0, 1,
                               "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
}

// Caps with a square pixel aspect ratio where theirs is not a ratio at all.
GstCaps* with_square_pixels(GstCaps* caps) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    int num = 1, den = 1;
    if (!s || !gst_structure_get_fraction(s, "pixel-aspect-ratio", &num, &den) || (num > 0 && den > 0))
        return nullptr;
    GstCaps* fixed = gst_caps_copy(caps);
    gst_caps_set_simple(fixed, "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    return fixed;
}

void make_palette(Bridge& b) {
    if (b.palette) return;
    const gsize bytes = b.dib.palette.size() * sizeof(uint32_t);
    auto* table = static_cast<guint8*>(g_malloc(bytes));
    std::memcpy(table, b.dib.palette.data(), bytes);
    b.palette = gst_memory_new_wrapped(GST_MEMORY_FLAG_READONLY, table, bytes, 0, bytes, table, g_free);
}

// Notes the frame layout that the caps give and whether its frames need the palette.
void follow_caps(Bridge& b, GstCaps* caps) {
    b.add_palette = gst_video_info_from_caps(&b.info, caps) &&
                    GST_VIDEO_INFO_FORMAT(&b.info) == GST_VIDEO_FORMAT_RGB8P && b.dib.palettized();
    if (b.add_palette) make_palette(b);
}

GstEvent* replaced(GstEvent* event, GstCaps* caps) {
    gst_event_unref(event);
    event = gst_event_new_caps(caps);
    gst_caps_unref(caps);
    return event;
}

// A caps event made to carry raw caps and square pixels; the caps followed either way.
GstEvent* mended_caps_event(Bridge& b, GstEvent* event) {
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    if (GstCaps* raw = caps_of_16_bit_dib(b.dib, caps))
        event = replaced(event, raw);
    else if (GstCaps* fixed = with_square_pixels(caps))
        event = replaced(event, fixed);
    gst_event_parse_caps(event, &caps);
    follow_caps(b, caps);
    return event;
}

// A palettized frame with the palette plane after its pixels; nothing for
// a frame too short to be one.
GstBuffer* with_palette(const Bridge& b, GstBuffer* frame) {
    const gsize pixels = GST_VIDEO_INFO_PLANE_OFFSET(&b.info, 1);
    if (gst_buffer_get_size(frame) < pixels) {
        gst_buffer_unref(frame);
        return nullptr;
    }
    frame = gst_buffer_make_writable(frame);
    gst_buffer_resize(frame, 0, gssize(pixels));
    gst_buffer_append_memory(frame, gst_memory_ref(b.palette));
    return frame;
}

GstPadProbeReturn mend(GstPad*, GstPadProbeInfo* info, gpointer data) {
    Bridge& b = bridge_of(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) GST_PAD_PROBE_INFO_DATA(info) = mended_caps_event(b, event);
        return GST_PAD_PROBE_OK;
    }
    if (!b.add_palette) return GST_PAD_PROBE_OK;
    GstBuffer* frame = with_palette(b, GST_PAD_PROBE_INFO_BUFFER(info));
    GST_PAD_PROBE_INFO_DATA(info) = frame;
    return frame ? GST_PAD_PROBE_OK : GST_PAD_PROBE_HANDLED;
}

// The caps the pad holds already are mended in place, before anyone links to it.
gboolean mend_stored(GstPad*, GstEvent** event, gpointer data) {
    if (GST_EVENT_TYPE(*event) == GST_EVENT_CAPS) *event = mended_caps_event(bridge_of(data), *event);
    return TRUE;
}

void on_pad_added(GstElement*, GstPad* pad, gpointer data) {
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC || g_strcmp0(GST_PAD_NAME(pad), kFirstVideoPad) != 0) return;
    gst_pad_sticky_events_foreach(pad, mend_stored, data);
    gst_pad_add_probe(pad, GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_BUFFER), mend,
                      hold(*static_cast<SharedBridge*>(data)), release);
}

void on_element_setup(GstElement*, GstElement* element, gpointer data) {
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory || g_strcmp0(GST_OBJECT_NAME(factory), "avidemux") != 0) return;
    g_signal_connect_data(element, "pad-added", G_CALLBACK(on_pad_added), hold(*static_cast<SharedBridge*>(data)),
                          release_closure, GConnectFlags(0));
}

}  // namespace

void bridge_dib_video(GstElement* playbin, int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return;
    const std::optional<DibFormat> dib = read_dib_format(FileSource(fd, uint64_t(st.st_size)));
    if (!dib || !dib->uncompressed()) return;
    g_signal_connect_data(playbin, "element-setup", G_CALLBACK(on_element_setup),
                          hold(std::make_shared<Bridge>(*dib)), release_closure, GConnectFlags(0));
}

}  // namespace orv::mm
