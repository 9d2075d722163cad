// The engine that plays files for real, on GStreamer.
#include <gst/gst.h>

#include <string>

#include "platform/modules/gst/audio_sink.h"
#include "platform/mm/engine.h"
#include "platform/mm/engine_module.h"
#include "platform/mm/file_format.h"
#include "platform/modules/gst/gst_runtime.h"
#include "platform/modules/gst/gst_stream.h"
#include "platform/modules/gst/prepared_video.h"
#include "platform/modules/gst/soundfont.h"
#include "platform/modules/synth/midi_synth.h"

namespace orv::mm {
namespace {

bool midi_synth_present() { return soundfont_path().has_value(); }

// The elements of a wave file's pipeline, beside its sink.
constexpr const char* kWaveElements[] = {"appsrc", "rawaudioparse", "audioconvert", "audioresample"};
// What a video file's playbin plugs for an AVI of the common codecs: its
// source, the type finder, the demuxer, the decoders and the sinks' chains.
constexpr const char* kVideoFeatures[] = {
    "playbin", "filesrc", "video/x-msvideo", "avidemux", "multiqueue", "avdec_mpeg4", "mpegaudioparse",
    "mpg123audiodec", "appsink", "videoconvert", "videoscale", "audioconvert", "audioresample", "volume"};

// The feature `name` (an element's factory, a type finder) with its plugin
// loaded; nullptr when there is none.
GstPluginFeature* loaded_feature(const char* name) {
    GstPluginFeature* feature = gst_registry_lookup_feature(gst_registry_get(), name);
    if (!feature) return nullptr;
    GstPluginFeature* loaded = gst_plugin_feature_load(feature);
    gst_object_unref(feature);
    return loaded;
}

void load_plugin_of(const char* name) {
    if (GstPluginFeature* loaded = loaded_feature(name)) gst_object_unref(loaded);
}

// Loads the plugin and, for an element, makes one, so that its class is set up too.
void set_up(const char* name) {
    GstPluginFeature* loaded = loaded_feature(name);
    if (!loaded) return;
    if (GST_IS_ELEMENT_FACTORY(loaded))
        if (GstElement* e = gst_element_factory_create(GST_ELEMENT_FACTORY(loaded), nullptr))
            gst_object_unref(gst_object_ref_sink(e));
    gst_object_unref(loaded);
}

void load_wave_plugins() {
    for (const char* name : kWaveElements) load_plugin_of(name);
}

void set_up_video_elements() {
    for (const char* name : kVideoFeatures) set_up(name);
}

class GstEngine : public Engine {
public:
    MCIERROR open(const OpenRequest& request, std::unique_ptr<Stream>& out) override {
        if (!ensure_gstreamer()) return MCIERR_CANNOT_LOAD_DRIVER;
        FormatCheck format = check_format(request);
        if (format.error) return format.error;
        if (request.kind == DeviceKind::Midi && !midi_synth_present()) return MCIERR_SEQ_NOMIDIPRESENT;
        if (request.kind == DeviceKind::Video) {
            if (std::unique_ptr<PrerolledStream> prepared = take_prepared_video(request)) {
                prepared->open_for(request);
                out = std::move(prepared);
                return 0;
            }
        }
        // The output opens on a thread of its own while the wave plugins or
        // the synthesizer load; the device's pipeline then takes it.
        if (request.kind != DeviceKind::Video) open_spare_audio_sink_soon();
        if (format.wave) load_wave_plugins();
        const MCIERROR e = open_gst_stream(request, format, out);
        if (e) close_spare_audio_sink();
        return e;
    }

    Capabilities capabilities() override {
        if (!ensure_gstreamer()) return {};
        bool midi = midi_synth_present();
        bool audio = audio_output_available();
        return {audio, midi, midi && audio};
    }

    void prepare(const UpcomingFile& file) override {
        if (!ensure_gstreamer()) return;
        // A video's sound output opens with its pipeline (the spare is music's).
        if (file.kind == DeviceKind::Video) {
            set_up_video_elements();
            prepare_video(file);
            return;
        }
        release_prepared_video();
        load_wave_plugins();
        open_spare_audio_sink();
    }

    void release_prepared() override {
        close_spare_audio_sink();
        release_prepared_video();
    }

    // The sequencer's pipeline is made of the wave plugins' elements.
    void prepare_midi() override { prepare_midi_synth(load_wave_plugins); }

    // The library's own version, known without initialising it.
    std::string product() override {
        guint major = 0, minor = 0, micro = 0, nano = 0;
        gst_version(&major, &minor, &micro, &nano);
        return "GStreamer " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(micro);
    }
};

}  // namespace

}  // namespace orv::mm

// Never destroyed: a thread that prepares the engine may still be at work
// while the program exits.
extern "C" orv::mm::Engine* orv_gstreamer_engine() {
    static orv::mm::Engine* const e = new orv::mm::GstEngine;
    return e;
}
