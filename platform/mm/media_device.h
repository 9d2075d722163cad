// A media device: the file it was opened on and the stream that plays it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mm/engine.h"

namespace orv::mm {

struct MediaDevice {
    DeviceKind kind = DeviceKind::Wave;
    std::string type;   // "waveaudio", "sequencer" or "avivideo"
    std::string alias;  // empty unless the open named one
    std::string native;  // the file it plays
    std::unique_ptr<Stream> stream;

    // The name string commands use: the alias, else the type.
    bool answers_to(std::string_view name) const;
};

std::optional<DeviceKind> kind_of_type(std::string_view type);

// Checks the element, opens it on the engine and registers the device.
MCIERROR open_media_device(std::string_view type, std::string_view element, std::string_view alias,
                           MCIDEVICEID& id);

}  // namespace orv::mm
