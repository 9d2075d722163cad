#include "platform/mm/engine.h"

namespace orv::mm {
namespace {
Engine* installed = nullptr;
}

Engine& engine() { return installed ? *installed : gstreamer_engine(); }

void use_engine(Engine* e) { installed = e; }

}  // namespace orv::mm
