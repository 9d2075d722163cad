#include "platform/mm/engine_module.h"

#include <atomic>
#include <thread>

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

}  // namespace

Engine& gstreamer_engine() {
    static Engine* const loaded =
        fs::program_module_table(orv_gstreamer_engine, kEngineModule, "orv_gstreamer_engine");
    static MissingEngine missing;
    module_tried = true;
    return loaded ? *loaded : missing;
}

bool gstreamer_engine_ready() { return orv_gstreamer_engine || module_tried; }

void prepare_gstreamer_engine_early() {
    struct Early {
        std::thread thread{[] { gstreamer_engine().prepare(); }};
        ~Early() { thread.join(); }
    };
    static Early early;
}

}  // namespace orv::mm
