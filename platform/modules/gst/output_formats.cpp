/*
 * Asks a sink once for the formats it takes, then answers later format queries on its pad from
 * that stored answer, by a probe that owns the caps.
 */
#include "platform/modules/gst/output_formats.h"

namespace orv::mm {
namespace {

GstPadProbeReturn answer_formats(GstPad*, GstPadProbeInfo* info, gpointer user) {
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    auto* formats = static_cast<GstCaps*>(user);
    switch (GST_QUERY_TYPE(query)) {
        case GST_QUERY_CAPS: {
            GstCaps* filter = nullptr;
            gst_query_parse_caps(query, &filter);
            // The filter goes first so that its order of preference holds: a filter of A, B
            // against formats B, A gives A, B.
            GstCaps* result =
                filter ? gst_caps_intersect_full(filter, formats, GST_CAPS_INTERSECT_FIRST) : gst_caps_ref(formats);
            gst_query_set_caps_result(query, result);
            gst_caps_unref(result);
            // HANDLED ends the query here as answered, so it never reaches the element.
            return GST_PAD_PROBE_HANDLED;
        }
        case GST_QUERY_ACCEPT_CAPS: {
            GstCaps* caps = nullptr;
            gst_query_parse_accept_caps(query, &caps);
            gst_query_set_accept_caps_result(query, caps && gst_caps_is_subset(caps, formats));
            return GST_PAD_PROBE_HANDLED;
        }
        default:
            return GST_PAD_PROBE_OK;
    }
}

}  // namespace

void remember_output_formats(GstElement* sink) {
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    if (!pad) return;
    // Asked before the probe exists, so this one query does reach the sink.
    if (GstCaps* formats = gst_pad_query_caps(pad, nullptr)) {
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, answer_formats, formats,
                          [](gpointer caps) { gst_caps_unref(static_cast<GstCaps*>(caps)); });
    }
    gst_object_unref(pad);
}

}  // namespace orv::mm
