// Owns: the media command layer the program links: devices, string commands, error texts, output volume, mmio, and the engine interface the modules implement.
// May include: platform/formats platform/fs
//
// What plays a media device's file: the GStreamer engine, or the scripted
// one that tests install. The device layer above speaks only milliseconds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace orv::mm {

enum class DeviceKind { Wave, Midi, Video };
enum class Mode { Stopped, Playing, Paused };

// Linear amplitude per channel, 1.0 for unity.
struct Gain {
    double left = 1.0;
    double right = 1.0;
    bool operator==(const Gain&) const = default;
};

// One open file. Every call comes from the thread that opened it.
class Stream {
public:
    virtual ~Stream() = default;
    virtual MCIERROR set_time_format(DWORD format) = 0;
    virtual MCIERROR length(DWORD& ms) = 0;
    virtual MCIERROR position(DWORD& ms) = 0;
    virtual Mode mode() = 0;
    // What cut the item short, 0 when nothing did: an output that failed or
    // stalled under it (MCIERR_HARDWARE). Such an item has not played to its
    // end, whatever its mode says.
    virtual MCIERROR fault() = 0;
    virtual MCIERROR play() = 0;   // from the current position; returns at once
    virtual MCIERROR pause() = 0;
    virtual MCIERROR stop() = 0;   // stays at its position, in the stopped mode
    // Moves to ms and keeps the mode: playing goes on from there, paused or
    // stopped stays so. At or past the length the stream ends there, stopped,
    // as at its natural end.
    virtual MCIERROR seek(DWORD ms) = 0;
    virtual void set_gain(Gain gain) = 0;
};

struct OpenRequest {
    DeviceKind kind = DeviceKind::Wave;
    std::string element;  // as the program named it
    std::string native;   // the file it names; exists and is readable
    int fd = -1;          // that file, open for reading and known to be a regular file
    Gain gain;
};

// A file the program may open soon: the kind its name says, the name, and
// the file it names (empty when it names none).
struct UpcomingFile {
    DeviceKind kind = DeviceKind::Wave;
    std::string element;
    std::string native;
};

struct Capabilities {
    bool audio_output = false;   // wave output with volume control
    bool midi_output = false;    // a synthesizer with a General MIDI soundfont
    bool midi_volume = false;
};

class Engine {
public:
    virtual ~Engine() = default;
    virtual MCIERROR open(const OpenRequest& request, std::unique_ptr<Stream>& out) = 0;
    virtual Capabilities capabilities() = 0;
    // The library behind it and its running version; empty when unknown.
    virtual std::string product() { return {}; }
    // Brings the library up and makes ready what an open of the file uses
    // (its plugins, the output; for a video, its stream, prerolled), so that
    // the open is quick. A newer call replaces what an older one made ready
    // for another file. From any thread, while others use the engine.
    virtual void prepare(const UpcomingFile&) {}
    // Lets go of what prepare made ready and no device took: the output, a
    // stream. From any thread.
    virtual void release_prepared() {}
    // Makes what a first MIDI open uses, on a thread of its own; returns at once.
    virtual void prepare_midi() {}
};

Engine& engine();
void use_engine(Engine* e);  // nullptr returns to GStreamer
Engine* installed_engine();  // the one use_engine installed, or nullptr
// The GStreamer engine, opened at the first call (engine_module.h).
Engine& gstreamer_engine();
// Whether it has been opened (or is linked in).
bool gstreamer_engine_ready();
// Makes the engine ready for a file the program names `element` and is to
// play next, for the kind its extension says (else wave), on a thread of its
// own: the GStreamer engine is opened there. A video that a device has open is
// made ready again once the device closes. Returns at once; calls that follow
// each other closely ask for the last only. A normal exit lets go of what was
// made ready, waiting for the thread at most half a second.
void prepare_engine_for(std::string_view element);
// Lets go, on that thread, of what was made ready: nothing is to be played.
// Opens no engine.
void release_prepared_engine();
// When this account has no GStreamer plugin registry yet, builds it in a
// process of its own, so that the first Play does not wait for the scan of
// every plugin. Call before the program starts a thread.
void build_gstreamer_registry_if_missing();

// Whether the wave output can change its volume. That is the program's own
// gain stage in every device, so until the engine is open it is taken as
// there, and asking does not open the engine: a program that only starts
// maps no media library.
bool wave_volume_control();

}  // namespace orv::mm
