/*
 * Sends callers to the installed engine, which is not owned here, else to GStreamer's.
 */
#include "platform/mm/engine.h"

namespace orv::mm {
namespace {
Engine* installed = nullptr;
}

Engine& engine() { return installed ? *installed : gstreamer_engine(); }

void use_engine(Engine* e) { installed = e; }

Engine* installed_engine() { return installed; }

bool wave_volume_control() {
    // An installed engine is asked even before GStreamer is ready.
    if (!installed && !gstreamer_engine_ready()) return true;
    return engine().capabilities().audio_output;
}

}  // namespace orv::mm
