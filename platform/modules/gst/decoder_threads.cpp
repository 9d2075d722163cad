/*
 * Limits decoder threads as playbin sets up its elements: one whose max-threads is still 0 gets
 * the processor count or kMaxDecoderThreads, whichever is smaller, so 2 on two processors and 4 on
 * sixteen. A value other than 0 is kept.
 */
#include "platform/modules/gst/decoder_threads.h"

#include <algorithm>

namespace orv::mm {
namespace {

constexpr const char* kThreadsProperty = "max-threads";  // 0: one a processor

void on_element_setup(GstElement*, GstElement* element, gpointer) {
    GParamSpec* property = g_object_class_find_property(G_OBJECT_GET_CLASS(element), kThreadsProperty);
    // The signal comes for elements of many kinds, and g_object_get below writes through an int
    // pointer, so the property's type is checked as well as its name.
    if (!property || G_PARAM_SPEC_VALUE_TYPE(property) != G_TYPE_INT || !(property->flags & G_PARAM_WRITABLE)) return;
    int threads = 0;
    g_object_get(element, kThreadsProperty, &threads, nullptr);
    if (threads == 0) g_object_set(element, kThreadsProperty, std::min(kMaxDecoderThreads, int(g_get_num_processors())), nullptr);
}

}  // namespace

void bound_decoder_threads(GstElement* playbin) {
    g_signal_connect(playbin, "element-setup", G_CALLBACK(on_element_setup), nullptr);
}

}  // namespace orv::mm
