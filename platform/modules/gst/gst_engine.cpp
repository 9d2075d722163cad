// The engine that plays files for real, on GStreamer.
#include <gst/gst.h>

#include <string>

#include "platform/modules/gst/audio_sink.h"
#include "platform/mm/engine.h"
#include "platform/mm/engine_module.h"
#include "platform/mm/file_format.h"
#include "platform/modules/gst/gst_runtime.h"
#include "platform/modules/gst/gst_stream.h"
#include "platform/modules/gst/soundfont.h"
#include "platform/modules/synth/midi_synth.h"

namespace orv::mm {
namespace {

bool midi_synth_present() { return soundfont_path().has_value(); }

// The elements of a wave file's pipeline, beside its sink.
constexpr const char* kWaveElements[] = {"appsrc", "rawaudioparse", "audioconvert", "audioresample"};

// Loads the plugin that holds `name`'s factory.
void load_plugin_of(const char* name) {
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory) return;
    if (GstPluginFeature* loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory))) gst_object_unref(loaded);
    gst_object_unref(factory);
}

void load_wave_plugins() {
    for (const char* name : kWaveElements) load_plugin_of(name);
}

class GstEngine : public Engine {
public:
    MCIERROR open(const OpenRequest& request, std::unique_ptr<Stream>& out) override {
        if (!ensure_gstreamer()) return MCIERR_CANNOT_LOAD_DRIVER;
        FormatCheck format = check_format(request);
        if (format.error) return format.error;
        if (request.kind == DeviceKind::Midi && !midi_synth_present()) return MCIERR_SEQ_NOMIDIPRESENT;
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

    void prepare() override {
        if (!ensure_gstreamer()) return;
        load_wave_plugins();
        open_spare_audio_sink();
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
