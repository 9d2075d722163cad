#include "platform/mm/engine_module.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/fs/program_module.h"
#include "platform/mm/engine.h"

// Weak: null unless the engine is linked into the program.
extern "C" orv::mm::Engine* orv_gstreamer_engine() __attribute__((weak));

namespace orv::mm {
namespace {

// What answers while no engine can be opened: nothing plays, no output exists.
std::atomic<bool> module_tried{false};

class MissingEngine : public Engine {
public:
    MCIERROR open(const OpenRequest&, std::unique_ptr<Stream>&) override { return MCIERR_CANNOT_LOAD_DRIVER; }
    Capabilities capabilities() override { return {}; }
};

// Where GStreamer keeps this account's plugin registry, as it finds it.
std::string registry_path() {
    for (const char* name : {"GST_REGISTRY_1_0", "GST_REGISTRY"})
        if (const char* set = std::getenv(name); set && *set) return set;
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        cache = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        cache = std::string(home) + "/.cache";
    else
        return {};
    return cache + "/gstreamer-1.0/registry." ORV_GST_REGISTRY_CPU ".bin";
}

}  // namespace

void build_gstreamer_registry_if_missing() {
    const std::string registry = registry_path();
    if (registry.empty() || access(registry.c_str(), F_OK) == 0) return;
    const pid_t child = fork();
    if (child != 0) {
        if (child > 0) waitpid(child, nullptr, 0);
        return;
    }
    // The child leaves at once; its own child, which no one waits for, opens
    // the engine, and GStreamer writes the registry as it starts.
    if (fork() == 0) {
        const int null = open("/dev/null", O_RDWR);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(null, fd);
        gstreamer_engine().capabilities();
    }
    _exit(0);
}

Engine& gstreamer_engine() {
    static Engine* const loaded =
        fs::program_module_table(orv_gstreamer_engine, kEngineModule, "orv_gstreamer_engine");
    static Engine* const missing = new MissingEngine;  // never destroyed, as the engine is not
    module_tried = true;
    return loaded ? *loaded : *missing;
}

bool gstreamer_engine_ready() { return orv_gstreamer_engine || module_tried; }

}  // namespace orv::mm
