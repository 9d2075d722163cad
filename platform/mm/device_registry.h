// The open media devices by id. Id 0 is never a device.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/mm/media_device.h"

namespace orv::mm {

MCIDEVICEID add_device(std::unique_ptr<MediaDevice> device);
MediaDevice* find_device(MCIDEVICEID id);
MediaDevice* find_device_named(std::string_view name);
// Closes the device; a video's file is made ready again if it is to be played next.
bool close_device(MCIDEVICEID id);
// Whether a device is open on the file `native`.
bool device_open_on(std::string_view native);
std::vector<MCIDEVICEID> open_devices();  // ascending ids
std::vector<MCIDEVICEID> devices_named(std::string_view name);

}  // namespace orv::mm
