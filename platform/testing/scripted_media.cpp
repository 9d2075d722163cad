/*
 * Lets tests script media by the file names they use, in either path form, and passes each setting
 * to the one shared scripted engine under the file's native name. Engine state read back is turned
 * into the volume words and MCI_MODE values of the media API. use() resets the engine, so
 * scripting comes after it.
 */
#include "platform/testing/scripted_media.h"

#include <cmath>

#include "platform/fs/path_mapping.h"
#include "platform/testing/scripted_engine.h"

namespace orv::testing {
namespace {


// An absolute native path is kept, and a path with no native mapping serves as its own key.
std::string native_of(std::string_view path) {
    if (!path.empty() && path[0] == '/') return std::string(path);
    return fs::to_native(path).value_or(std::string(path));
}

// Left goes in the low word and right in the high one: gains 1.0 and 0.5 give 0xFFFF and 0x8000,
// so 0x8000FFFF. A left gain above 1 would spill into the right half.
DWORD word_of(mm::Gain g) {
    auto level = [](double v) { return DWORD(std::lround(v * 65535.0)); };
    return level(g.left) | (level(g.right) << 16);
}

DWORD mode_of(mm::Mode m) {
    switch (m) {
        case mm::Mode::Playing: return MCI_MODE_PLAY;
        case mm::Mode::Paused: return MCI_MODE_PAUSE;
        default: return MCI_MODE_STOP;
    }
}

}  // namespace

void ScriptedMedia::use() {
    scripted_engine().reset();
    mm::use_engine(&scripted_engine());
}

void ScriptedMedia::release() { mm::use_engine(nullptr); }

void ScriptedMedia::set_length(std::string_view path, DWORD ms) { scripted_engine().set_length(native_of(path), ms); }

void ScriptedMedia::set_overrun(std::string_view path, DWORD ms) { scripted_engine().set_overrun(native_of(path), ms); }

void ScriptedMedia::set_default_length(DWORD ms) { scripted_engine().set_default_length(ms); }

void ScriptedMedia::fail(std::string_view path, MediaStep step, MCIERROR code) {
    // The cast needs MediaStep and ScriptedStep to list the same steps in the same order.
    scripted_engine().fail(native_of(path), static_cast<ScriptedStep>(step), code);
}

void ScriptedMedia::lose_outputs(MCIERROR code) { scripted_engine().lose_outputs(code); }

void ScriptedMedia::set_outputs(bool wave_volume, bool midi_output, bool midi_volume) {
    scripted_engine().set_capabilities({wave_volume, midi_output, midi_volume});
}

std::vector<std::string> ScriptedMedia::opened() { return scripted_engine().opened(); }

std::vector<MediaStream> ScriptedMedia::open_streams() {
    std::vector<MediaStream> out;
    for (const auto& p : scripted_engine().open_streams()) out.push_back({p.native, word_of(p.gain), mode_of(p.mode)});
    return out;
}

}  // namespace orv::testing
