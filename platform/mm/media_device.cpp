#include "platform/mm/media_device.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "platform/fs/path_mapping.h"
#include "platform/mm/device_registry.h"
#include "platform/mm/output_volume.h"

namespace orv::mm {
namespace {

constexpr std::array<std::pair<std::string_view, DeviceKind>, 3> kTypes = {{
    {"waveaudio", DeviceKind::Wave},
    {"sequencer", DeviceKind::Midi},
    {"avivideo", DeviceKind::Video},
}};

// The native file the element names, or why it cannot be played.
MCIERROR locate(std::string_view element, std::string& native) {
    if (element.empty()) return MCIERR_FILENAME_REQUIRED;
    std::optional<std::string> path = fs::to_native(element);
    if (!path) return MCIERR_FILE_NOT_FOUND;
    struct stat st;
    if (stat(path->c_str(), &st) != 0) return errno == EACCES ? MCIERR_FILE_READ : MCIERR_FILE_NOT_FOUND;
    if (S_ISDIR(st.st_mode)) return MCIERR_ORV_IS_DIRECTORY;
    if (!S_ISREG(st.st_mode) || access(path->c_str(), R_OK) != 0) return MCIERR_FILE_READ;
    native = std::move(*path);
    return 0;
}

}  // namespace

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

    OpenRequest request{*kind, std::string(element), {}, gain_for(*kind)};
    if (MCIERROR e = locate(element, request.native)) return e;
    auto device = std::make_unique<MediaDevice>();
    if (MCIERROR e = engine().open(request, device->stream)) return e;
    device->kind = *kind;
    device->type = kTypes[size_t(*kind)].first;
    device->alias = alias;
    id = add_device(std::move(device));
    return 0;
}

}  // namespace orv::mm
