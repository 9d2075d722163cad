#include "platform/modules/gst/wave_pipeline.h"

#include <algorithm>

#include "platform/modules/gst/byte_range_src.h"
#include "platform/formats/wave_tags.h"
#include "platform/modules/gst/wave_caps.h"

namespace orv::mm {
namespace {

constexpr uint64_t kCodedPiece = 4096;

// Buffers of whole blocks: a tenth of a second of samples, or a few kilobytes
// of coded sound; of SWF ADPCM one block, as each begins with its code size
// and its decoder reads only the first.
uint64_t piece_bytes(const WaveData& data) {
    if (data.tag == wave_tag::kSwfAdpcm) return data.block_align;
    const uint64_t wanted = wave_data_is_samples(data) ? uint64_t(data.rate) * data.block_align / 10 : kCodedPiece;
    return std::max<uint64_t>(1, wanted / data.block_align) * data.block_align;
}

// Links the decoder's first audio pad to the output.
void link_decoded(GstElement*, GstPad* pad, gpointer output) {
    GstPad* sink = gst_element_get_static_pad(GST_ELEMENT(output), "sink");
    if (!gst_pad_is_linked(sink)) gst_pad_link(pad, sink);
    gst_object_unref(sink);
}

// The parser of samples finds the byte of any time exactly; a seek asked
// to be accurate would have it read instead from the last point it has
// seen up to that time, all of a large file's sound between. Such a seek
// goes on without asking.
GstPadProbeReturn seek_without_reading(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_SEEK) return GST_PAD_PROBE_OK;
    gdouble rate = 1;
    GstFormat format = GST_FORMAT_TIME;
    GstSeekFlags flags = GST_SEEK_FLAG_NONE;
    GstSeekType start_type = GST_SEEK_TYPE_NONE, stop_type = GST_SEEK_TYPE_NONE;
    gint64 start = 0, stop = 0;
    gst_event_parse_seek(event, &rate, &format, &flags, &start_type, &start, &stop_type, &stop);
    if (!(flags & GST_SEEK_FLAG_ACCURATE)) return GST_PAD_PROBE_OK;
    GstEvent* direct = gst_event_new_seek(rate, format, GstSeekFlags(flags & ~GST_SEEK_FLAG_ACCURATE), start_type,
                                          start, stop_type, stop);
    gst_event_set_seqnum(direct, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = direct;
    return GST_PAD_PROBE_OK;
}

GstElement* make_sample_parser() {
    GstElement* parser = gst_element_factory_make("rawaudioparse", nullptr);
    if (!parser) return nullptr;
    g_object_set(parser, "use-sink-caps", TRUE, nullptr);
    GstPad* src = gst_element_get_static_pad(parser, "src");
    gst_pad_add_probe(src, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM, seek_without_reading, nullptr, nullptr);
    gst_object_unref(src);
    return parser;
}

// Samples need only a parser that times them; anything else a decoder.
GstElement* make_reader(const WaveData& data) {
    return wave_data_is_samples(data) ? make_sample_parser() : gst_element_factory_make("decodebin", nullptr);
}

// Links the parser's static pad, or the decoder's pad once it appears.
bool link_reader(GstElement* reader, GstElement* output) {
    if (GstPad* src = gst_element_get_static_pad(reader, "src")) {
        gst_object_unref(src);
        return gst_element_link_pads_full(reader, "src", output, "sink", GST_PAD_LINK_CHECK_HIERARCHY);
    }
    g_signal_connect(reader, "pad-added", G_CALLBACK(link_decoded), output);
    return true;
}

// Adds the elements not yet in `bin` and links them in order; false when
// one is missing. The links do not ask downstream for its formats: each such
// question reaches the output, which a sound server answers with a probe.
bool add_chain(GstBin* bin, std::initializer_list<GstElement*> chain) {
    bool all = true;
    for (GstElement* e : chain)
        if (!e) all = false;
        else if (!GST_OBJECT_PARENT(e)) gst_bin_add(bin, e);
    for (auto e = chain.begin(); all && e + 1 != chain.end(); ++e)
        all = gst_element_link_pads_full(*e, "src", *(e + 1), "sink", GST_PAD_LINK_CHECK_HIERARCHY);
    return all;
}

GstElement* make(const char* factory) { return gst_element_factory_make(factory, nullptr); }

}  // namespace

GstElement* make_wave_pipeline(int fd, const WaveData& data, GstElement* audio_sink) {
    GstElement* pipeline = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr)));
    GstBin* bin = GST_BIN(pipeline);
    gst_bin_add(bin, audio_sink);
    GstCaps* caps = wave_data_caps(data);
    const RangeTiming timing{wave_data_segment_format(data), data.block_align, data.block_frames, data.rate};
    GstElement* src = caps ? make_byte_range_src(fd, data.offset, data.size, piece_bytes(data), caps, timing) : nullptr;
    GstElement* reader = make_reader(data);
    GstElement* convert = make("audioconvert");
    GstElement* resample = make("audioresample");
    bool built = add_chain(bin, {src, reader});
    built = add_chain(bin, {convert, resample}) && built;
    // The one link checked against the output's formats: an output that
    // takes none of what the converters make is no output for this file.
    built = built && gst_element_link(resample, audio_sink);
    if (!built || !link_reader(reader, convert)) {
        gst_element_set_state(pipeline, GST_STATE_NULL);  // the sink came open
        gst_object_unref(pipeline);
        return nullptr;
    }
    return pipeline;
}

}  // namespace orv::mm
