/*
 * Puts the application's name, icon and media role on the elements that have a property for them.
 * A sink is labelled itself first; if it is a bin, its present descendants follow, and a signal
 * handler labels those added later.
 */
#include "platform/modules/gst/stream_properties.h"

namespace orv::mm {
namespace {

constexpr const char* kApplicationName = "Orvelline";
constexpr const char* kIconName = "orvelline";

bool has_stream_properties(GstElement* element) {
    GParamSpec* property = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "stream-properties");
    // Other elements are skipped: setting a property that is missing or read-only would only raise
    // a GLib warning.
    return property && G_PARAM_SPEC_VALUE_TYPE(property) == GST_TYPE_STRUCTURE && (property->flags & G_PARAM_WRITABLE);
}

void label(GstElement* element, const char* media_role) {
    if (!has_stream_properties(element)) return;
    GstStructure* props = gst_structure_new("props", "application.name", G_TYPE_STRING, kApplicationName,
                                            "application.icon_name", G_TYPE_STRING, kIconName, "media.role",
                                            G_TYPE_STRING, media_role, nullptr);
    g_object_set(element, "stream-properties", props, nullptr);
    // The property set works on a copy of the structure, so this one is still ours to free.
    gst_structure_free(props);
}

void on_element_added(GstBin*, GstBin*, GstElement* element, gpointer media_role) {
    label(element, static_cast<const char*>(media_role));
}

}  // namespace

void label_audio_streams(GstElement* sink, const char* media_role) {
    label(sink, media_role);
    if (!GST_IS_BIN(sink)) return;
    GstIterator* children = gst_bin_iterate_recurse(GST_BIN(sink));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(children, &item) == GST_ITERATOR_OK) {
        label(GST_ELEMENT(g_value_get_object(&item)), media_role);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(children);
    // The role's pointer is kept, not its text, so the string must outlive the sink, as a literal
    // does.
    g_signal_connect(sink, "deep-element-added", G_CALLBACK(on_element_added), const_cast<char*>(media_role));
}

}  // namespace orv::mm
