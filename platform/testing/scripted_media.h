// Scripted media for the player's scenario tests: devices open on existing
// files without decoding them; lengths and failures are set per file and
// positions follow the virtual clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace orv::testing {

enum class MediaStep { Open, TimeFormat, Length, Play, Pause };

struct MediaStream {
    std::string native;       // the file
    DWORD volume = 0;         // the level applied, as a volume word
    DWORD mode = 0;           // MCI_MODE_STOP, MCI_MODE_PLAY or MCI_MODE_PAUSE
};

class ScriptedMedia {
public:
    // Installs the scripted engine with nothing scripted; release() returns to GStreamer.
    static void use();
    static void release();

    // `path` in the program's form (C:\...) or native (/...).
    static void set_length(std::string_view path, DWORD ms);
    // Plays `ms` on past the length it reports, as a device whose length was an estimate.
    static void set_overrun(std::string_view path, DWORD ms);
    static void set_default_length(DWORD ms);  // 10000 unless set
    static void fail(std::string_view path, MediaStep step, MCIERROR code);
    // The output under every open device fails now with `code`, as a sound
    // server that dies or stalls mid-item.
    static void lose_outputs(MCIERROR code);
    // What the output queries report: wave volume control, MIDI output, MIDI volume control.
    static void set_outputs(bool wave_volume, bool midi_output, bool midi_volume);

    static std::vector<std::string> opened();  // native paths, in order of the opens
    static std::vector<MediaStream> open_streams();
};

}  // namespace orv::testing
