// Owns: the program's side of the session bus: the bus module's interface and its loading, the media controls' state and seek requests.
// May include: platform/fs platform/user
//
// The session bus module: the code that speaks D-Bus, a shared object of its
// own so that a program without a bus maps no GLib library. The program
// opens it only when a session bus is there, off the window's thread.
#pragma once

#include "platform/platform.h"

namespace orv::bus {

inline constexpr const char* kBusModule = "orvelline-bus.so";

struct BusStart {
    const char* address;
    const char* identity;
    const char* desktop_entry;
    const char* display_name;  // the name of this display's player
    const LPCSTR* mime_types;
    UINT mime_count;
    HWND window;     // where the requests are posted
    UINT id_first;   // their command identifiers
    // Posts a command to come after the window's input: the files to open,
    // which the window takes in parts.
    void (*post_after_input)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    const MEDIACONTROLSTATE* state;  // published so far
    void* connection;  // the connection that claimed the media player name, or nullptr
};

// What the module offers. A service runs on the thread that calls run().
struct BusCalls {
    void* (*create)(const BusStart* start);
    void (*run)(void* service);   // until quit
    void (*quit)(void* service);  // from any thread
    void (*publish)(void* service, const MEDIACONTROLSTATE* state);
    UINT (*take_open)(void* service, LPSTR path, UINT size, LPDWORD refused);
    BOOL (*take_seek)(void* service, MEDIACONTROLSEEK* seek);
    void (*destroy)(void* service);
    // How many of the `count` files (of the one Raise without files) the player took.
    UINT (*hand_off)(const char* bus_name, const char* const* files, UINT count, int timeout_ms);
    // The connection that now holds `bus_name`, or nullptr; *held_elsewhere
    // tells whether another program holds it.
    void* (*claim)(const char* address, const char* bus_name, int timeout_ms, BOOL* held_elsewhere);
};

// The connection that the program's start claimed the media player name
// with, kept for the media controls, which serve on it; taken once.
void keep_claimed_connection(void* connection);
void* take_claimed_connection();

// The module's calls, linked in (the tests) or opened beside the program;
// nullptr when it cannot be opened.
const BusCalls* bus_calls();

}  // namespace orv::bus

// The module's one entry point.
extern "C" const orv::bus::BusCalls* orv_bus_calls();
