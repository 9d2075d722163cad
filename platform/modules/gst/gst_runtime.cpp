/*
 * Initialises GStreamer once per process, even when threads race; later callers get the first
 * attempt's result, failure included.
 */
#include "platform/modules/gst/gst_runtime.h"

#include <gst/gst.h>

#include <mutex>

namespace orv::mm {

bool ensure_gstreamer() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        GError* error = nullptr;
        ok = gst_init_check(nullptr, nullptr, &error);
        if (error) g_error_free(error);
    });
    return ok;
}

}  // namespace orv::mm
