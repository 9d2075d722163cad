/*
 * Turns a device type, a file name and an optional alias into a registered device with an open
 * stream. The type and alias are checked first, then the name is mapped to a native path and the
 * file opened, and the engine builds the stream from that descriptor. Only then does the registry
 * take the device and give out its id. The first step that fails returns its MCI code, and nothing
 * has been registered by then.
 */
#include "platform/mm/media_device.h"

#include <array>
#include <utility>

#include "platform/fs/descriptor_room.h"
#include "platform/fs/path_mapping.h"
#include "platform/fs/regular_file.h"
#include "platform/mm/device_registry.h"
#include "platform/mm/engine_preparation.h"
#include "platform/mm/output_volume.h"

namespace orv::mm {
namespace {

// Rows must stand in the order of the DeviceKind values: open_media_device uses the kind as an
// index to get the name back.
constexpr std::array<std::pair<std::string_view, DeviceKind>, 3> kTypes = {{
    {"waveaudio", DeviceKind::Wave},
    {"sequencer", DeviceKind::Midi},
    {"avivideo", DeviceKind::Video},
}};

// Descriptors that opening a device takes, beyond the file's, with room to
// spare: the pipeline's wake-ups and threads, the sound server's connection.
// Without them the media libraries fail with a misleading error, or end the
// program.
constexpr int kDescriptorsToOpen = 32;

MCIERROR open_failure_code(fs::OpenFailure failure) {
    switch (failure) {
        case fs::OpenFailure::None: return 0;
        case fs::OpenFailure::NotFound: return MCIERR_FILE_NOT_FOUND;
        case fs::OpenFailure::Directory: return MCIERR_ORV_IS_DIRECTORY;
        case fs::OpenFailure::NotRegular: return MCIERR_ORV_NOT_REGULAR;
        case fs::OpenFailure::Denied: return MCIERR_FILE_READ;
        case fs::OpenFailure::TooManyOpen: return MCIERR_ORV_TOO_MANY_FILES;
    }
    // Reached only by a value that matches no case above.
    return MCIERR_FILE_READ;
}

// The file the element names, open for reading, or why it cannot be played.
MCIERROR locate(std::string_view element, std::string& native, fs::RegularFile& file) {
    if (element.empty()) return MCIERR_FILENAME_REQUIRED;
    std::optional<std::string> path = fs::to_native(element);
    if (!path) return MCIERR_FILE_NOT_FOUND;
    file = fs::open_regular_file(*path);
    if (MCIERROR e = open_failure_code(file.failure)) return e;
    // Tested with the file already open, so its own descriptor is not part of the count asked for.
    if (fs::short_of_descriptors(kDescriptorsToOpen)) return MCIERR_ORV_TOO_MANY_FILES;
    native = std::move(*path);
    return 0;
}

}  // namespace

// A device with an alias no longer answers to its type. The comparison is the one kind_of_type
// uses.
bool MediaDevice::answers_to(std::string_view name) const {
    return fs::same_name(alias.empty() ? type : alias, name);
}

std::optional<DeviceKind> kind_of_type(std::string_view type) {
    for (const auto& [name, kind] : kTypes)
        if (fs::same_name(name, type)) return kind;
    return std::nullopt;
}

MCIERROR open_media_device(std::string_view type, std::string_view element, std::string_view alias,
                           MCIDEVICEID& id) {
    std::optional<DeviceKind> kind = kind_of_type(type);
    if (!kind) return MCIERR_INVALID_DEVICE_NAME;
    if (!alias.empty() && find_device_named(alias)) return MCIERR_DUPLICATE_ALIAS;

    // The descriptor stays -1 and the native path empty until locate has succeeded. The gain is
    // the current level for this kind, so the stream is given it from the start.
    OpenRequest request{*kind, std::string(element), {}, -1, gain_for(*kind)};
    fs::RegularFile file;
    if (MCIERROR e = locate(element, request.native, file)) return e;
    // The request only borrows the descriptor; `file` owns it and must stay in scope until the
    // engine's open returns.
    request.fd = file.fd.get();
    auto device = std::make_unique<MediaDevice>();
    // Must come before the engine's open: a preparation of the same file still waiting would
    // otherwise run beside or after it.
    device_opening(request.native);
    // On failure the half-made device is destroyed here and `id` is left as it was.
    if (MCIERROR e = engine().open(request, device->stream)) return e;
    device->kind = *kind;
    device->native = request.native;
    device->type = kTypes[size_t(*kind)].first;
    device->alias = alias;
    id = add_device(std::move(device));
    return 0;
}

}  // namespace orv::mm
