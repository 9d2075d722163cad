// The shaping module's entry point.
#include "platform/gdi/shaping_module.h"
#include "platform/modules/shaping/shaping.h"
#include "platform/modules/shaping/text_runs.h"

namespace {

// Filled by position, so the order must match the members of ShapingCalls.
const orv::gdi::ShapingCalls kCalls{
    orv::gdi::visual_runs, orv::gdi::make_shaper_font, orv::gdi::destroy_shaper_font, orv::gdi::shape_run,
    orv::gdi::inherits_script,
};

}  // namespace

// C linkage keeps the name unmangled for lookup in the module.
extern "C" const orv::gdi::ShapingCalls* orv_shaping_calls() { return &kCalls; }
