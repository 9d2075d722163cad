#include "platform/mm/engine_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string>

#include "platform/mm/engine.h"

// Weak: null unless the engine is linked into the program.
extern "C" orv::mm::Engine* orv_gstreamer_engine() __attribute__((weak));

namespace orv::mm {
namespace {

// What answers while no engine can be opened: nothing plays, no output exists.
bool module_tried = false;

class MissingEngine : public Engine {
public:
    MCIERROR open(const OpenRequest&, std::unique_ptr<Stream>&) override { return MCIERR_CANNOT_LOAD_DRIVER; }
    Capabilities capabilities() override { return {}; }
};

std::string executable_dir() {
    std::array<char, PATH_MAX> path{};
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return {};
    std::string exe(path.data(), size_t(n));
    return exe.substr(0, exe.rfind('/'));
}

// Beside the executable (the build tree), then where it is installed
// relative to it, then the installed library folder.
Engine* open_module() {
    const std::string dir = executable_dir();
    const std::array<std::string, 3> candidates{dir + "/" + kEngineModule,
                                                dir + "/" ORV_BIN_TO_ENGINE_DIR "/" + kEngineModule,
                                                std::string(ORV_ENGINE_DIR "/") + kEngineModule};
    for (const std::string& path : candidates) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) continue;
        using Entry = Engine* (*)();
        if (auto entry = reinterpret_cast<Entry>(dlsym(module, "orv_gstreamer_engine"))) return entry();
        dlclose(module);
    }
    return nullptr;
}

}  // namespace

Engine& gstreamer_engine() {
    static Engine* const loaded = orv_gstreamer_engine ? orv_gstreamer_engine() : open_module();
    static MissingEngine missing;
    module_tried = true;
    return loaded ? *loaded : missing;
}

bool gstreamer_engine_ready() { return orv_gstreamer_engine || module_tried; }

}  // namespace orv::mm
