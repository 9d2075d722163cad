#include "platform/modules/gst/midi_stream.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/modules/gst/audio_sink.h"
#include "platform/modules/gst/gst_stream.h"
#include "platform/modules/synth/midi_synth.h"
#include "platform/modules/gst/stream_properties.h"

namespace orv::mm {
namespace {

// Frames a buffer: about 12 ms, the step at which the synthesizer is fed.
constexpr int kBlockFrames = 512;
constexpr int kChannels = 2;

uint64_t frame_at(uint64_t time_us) { return gst_util_uint64_scale(time_us, MidiSynth::kRate, 1000000); }

// What stays in force after it is sent: everything but the notes and their pressure.
bool is_state(const MidiEvent& e) {
    const uint8_t kind = e.status & 0xF0;
    return kind != 0x80 && kind != 0x90 && kind != 0xA0;
}

// The channels that strike a note: the others need no instrument.
uint16_t sounding_channels(const MidiSequence& s) {
    uint16_t channels = 0;
    for (const MidiEvent& e : s.events)
        if ((e.status & 0xF0) == 0x90 && e.data2) channels |= uint16_t(1u << (e.status & 0x0F));
    return channels;
}

// The sequence played out, block by block, on the source's streaming thread.
struct Sequencer {
    std::shared_ptr<MidiSynth> synth;
    MidiSequence sequence;
    uint16_t channels = 0;  // that sound
    size_t next = 0;        // the next event to send
    uint64_t frame = 0;     // frames rendered
    uint64_t end = 0;       // the sequence's length in frames

    // Renders `frames` from `frame` on, each event sent at its own frame.
    void render(float* out, uint64_t frames) {
        const uint64_t stop = frame + frames;
        while (frame < stop) {
            while (next < sequence.events.size() && frame_at(sequence.events[next].time_us) <= frame)
                synth->send(sequence.events[next++], sequence);
            uint64_t until = stop;
            if (next < sequence.events.size()) until = std::min(until, frame_at(sequence.events[next].time_us));
            synth->render(out, int(until - frame));
            out += (until - frame) * kChannels;
            frame = until;
        }
    }

    // Goes on from `time_ns`: what sounds now is cut, tail and all, and the
    // state in force there (programs, controllers, bends, sysex, in the
    // file's order) is sent before the first note from there. The tempo is
    // in the events' times.
    void move_to(uint64_t time_ns) {
        frame = std::min(gst_util_uint64_scale(time_ns, MidiSynth::kRate, GST_SECOND), end);
        synth->silence();
        synth->keep_channels(channels);
        for (next = 0; next < sequence.events.size() && frame_at(sequence.events[next].time_us) < frame; ++next)
            if (is_state(sequence.events[next])) synth->send(sequence.events[next], sequence);
    }

    GstBuffer* next_block() {
        const uint64_t frames = std::min<uint64_t>(kBlockFrames, end - frame);
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, frames * kChannels * sizeof(float), nullptr);
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(frame, GST_SECOND, MidiSynth::kRate);
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(frame + frames, GST_SECOND, MidiSynth::kRate) -
                                      GST_BUFFER_PTS(buffer);
        GstMapInfo map;
        gst_buffer_map(buffer, &map, GST_MAP_WRITE);
        render(reinterpret_cast<float*>(map.data), frames);
        gst_buffer_unmap(buffer, &map);
        return buffer;
    }
};

void feed(GstAppSrc* src, guint, gpointer user) {
    auto& s = *static_cast<Sequencer*>(user);
    if (s.frame >= s.end)
        gst_app_src_end_of_stream(src);
    else
        gst_app_src_push_buffer(src, s.next_block());
}

// Runs while the streaming thread waits, so the synthesizer stays one thread's at a time.
gboolean seek(GstAppSrc*, guint64 time_ns, gpointer user) {
    static_cast<Sequencer*>(user)->move_to(time_ns);
    return TRUE;
}

GstElement* sequencer_source(std::unique_ptr<Sequencer> sequencer) {
    GstElement* src = gst_element_factory_make("appsrc", nullptr);
    if (!src) return nullptr;
    GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "F32LE", "layout", G_TYPE_STRING,
                                        "interleaved", "rate", G_TYPE_INT, MidiSynth::kRate, "channels", G_TYPE_INT,
                                        kChannels, nullptr);
    g_object_set(src, "caps", caps, "format", GST_FORMAT_TIME, "stream-type", GST_APP_STREAM_TYPE_SEEKABLE, "max-bytes",
                 guint64(2 * kBlockFrames * kChannels * sizeof(float)), nullptr);
    gst_caps_unref(caps);
    GstAppSrcCallbacks callbacks{};
    callbacks.need_data = feed;
    callbacks.seek_data = seek;
    gst_app_src_set_callbacks(GST_APP_SRC(src), &callbacks, sequencer.release(),
                              [](gpointer p) { delete static_cast<Sequencer*>(p); });
    return src;
}

// source ! audioconvert ! audioresample ! sink, or nullptr.
GstElement* sequencer_pipeline(GstElement* source, GstElement* sink) {
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    gst_object_ref_sink(pipeline);
    if (!convert || !resample) {
        for (GstElement* e : {convert, resample, source, sink})
            if (e) gst_object_unref(gst_object_ref_sink(e));
        gst_object_unref(pipeline);
        return nullptr;
    }
    gst_bin_add_many(GST_BIN(pipeline), source, convert, resample, sink, nullptr);
    if (!gst_element_link_many(source, convert, resample, sink, nullptr)) {
        gst_object_unref(pipeline);
        return nullptr;
    }
    return pipeline;
}

}  // namespace

MCIERROR open_midi_stream(const OpenRequest& request, std::unique_ptr<Stream>& out) {
    struct stat st;
    if (fstat(request.fd, &st) != 0) return MCIERR_FILE_READ;
    auto sequencer = std::make_unique<Sequencer>();
    if (MCIERROR e = read_midi_file(FileSource(request.fd, uint64_t(st.st_size)), sequencer->sequence)) return e;
    sequencer->end = frame_at(sequencer->sequence.length_us);
    const DWORD length_ms = DWORD((sequencer->sequence.length_us + 500) / 1000);
    sequencer->synth = lease_midi_synth();
    if (!sequencer->synth) return MCIERR_SEQ_NOMIDIPRESENT;
    sequencer->channels = sounding_channels(sequencer->sequence);
    sequencer->synth->keep_channels(sequencer->channels);

    auto gain = std::make_shared<ChannelGain>();
    gain->set(request.gain);
    GstElement* sink = make_audio_sink(gain, kMusicRole);
    if (!sink) return MCIERR_HARDWARE;
    GstElement* source = sequencer_source(std::move(sequencer));
    GstElement* pipeline = source ? sequencer_pipeline(source, sink) : nullptr;
    if (!pipeline) {
        if (!source) gst_object_unref(gst_object_ref_sink(sink));
        return MCIERR_CANNOT_LOAD_DRIVER;
    }
    return open_pipeline_stream(pipeline, sink, gain, length_ms, out);
}

}  // namespace orv::mm
