// The GStreamer engine's module: a shared object of its own, opened at the
// first media command, so that a program that never plays maps no GStreamer
// library.
#pragma once

namespace orv::mm {
class Engine;
}

// The module's one entry point. A program that links the engine in (the
// tests do) has it already; the player opens the module for it.
extern "C" orv::mm::Engine* orv_gstreamer_engine();

namespace orv::mm {

constexpr const char* kEngineModule = "orvelline-gst.so";

}  // namespace orv::mm
