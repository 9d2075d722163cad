// Waiting on a GLib main context for a bounded time.
#pragma once

#include <glib.h>

namespace orv::bus {

namespace detail {
inline gboolean keep_waking(gpointer) { return G_SOURCE_CONTINUE; }
}  // namespace detail

// Runs `context` until `done()` holds or `limit_us` has passed.
template <class Done>
void run_until(GMainContext* context, Done done, gint64 limit_us) {
    gint64 give_up = g_get_monotonic_time() + limit_us;
    GSource* timer = g_timeout_source_new(guint((limit_us + 999) / 1000));
    g_source_set_callback(timer, detail::keep_waking, nullptr, nullptr);
    g_source_attach(timer, context);
    while (!done() && g_get_monotonic_time() < give_up) g_main_context_iteration(context, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
}

}  // namespace orv::bus
