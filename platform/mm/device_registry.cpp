/*
 * Owns the open media devices in one process-wide map keyed by id. Lookups hand out plain
 * pointers, which hold until close_device destroys the device. Closing also tells the engine
 * preparation which file became free.
 */
#include "platform/mm/device_registry.h"

#include <map>

#include "platform/mm/engine_preparation.h"

namespace orv::mm {
namespace {

constexpr MCIDEVICEID kLastId = 0xFFFF;

struct Registry {
    std::map<MCIDEVICEID, std::unique_ptr<MediaDevice>> devices;
    MCIDEVICEID next = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

MCIDEVICEID add_device(std::unique_ptr<MediaDevice> device) {
    Registry& r = registry();
    while (r.devices.count(r.next)) r.next = r.next == kLastId ? 1 : r.next + 1;
    MCIDEVICEID id = r.next;
    // Moves on past the id just given: after 7 comes 8, after 0xFFFF comes 1, so 0 is skipped.
    r.next = id == kLastId ? 1 : id + 1;
    r.devices[id] = std::move(device);
    return id;
}

MediaDevice* find_device(MCIDEVICEID id) {
    auto it = registry().devices.find(id);
    return it == registry().devices.end() ? nullptr : it->second.get();
}

// The map runs in id order, so the lowest id wins when several devices answer.
MediaDevice* find_device_named(std::string_view name) {
    for (auto& [id, d] : registry().devices)
        if (d->answers_to(name)) return d.get();
    return nullptr;
}

bool close_device(MCIDEVICEID id) {
    // Taken out first: the stream's teardown must not see itself listed.
    auto node = registry().devices.extract(id);
    if (node.empty()) return false;
    const DeviceKind kind = node.mapped()->kind;
    const std::string native = std::move(node.mapped()->native);
    // Destroys the device before device_closed runs; the kind and path it needs were saved above.
    node = {};
    device_closed(kind, native);
    return true;
}

bool device_open_on(std::string_view native) {
    for (auto& [id, d] : registry().devices)
        if (d->native == native) return true;
    return false;
}

// A copy of the ids, so a caller may close devices while walking it.
std::vector<MCIDEVICEID> open_devices() {
    std::vector<MCIDEVICEID> ids;
    for (auto& [id, d] : registry().devices) ids.push_back(id);
    return ids;
}

std::vector<MCIDEVICEID> devices_named(std::string_view name) {
    std::vector<MCIDEVICEID> ids;
    for (auto& [id, d] : registry().devices)
        if (d->answers_to(name)) ids.push_back(id);
    return ids;
}

}  // namespace orv::mm
