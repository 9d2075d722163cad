// Owns: the display drivers (SDL, headless), the clock (real, virtual), the desktop's scale, and the X11 details beneath SDL.
// May include: platform/gdi platform/fs
//
// A display driver: native top-level windows showing a software surface,
// and the input that arrives for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/busy_watch.h"
#include "platform/gdi/surface.h"
#include "platform/platform.h"

namespace orv::display {

struct NativeWindow;  // one per top-level window, owned by the driver

struct Event {
    // Quit: the desktop or a signal (SIGTERM, SIGINT) asks the program to end.
    // Drop: files dropped on the window, all of one drop.
    // Destroyed: another client destroyed the native window.
    enum class Kind { None, MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Close, Quit, Expose, Wake, Drop, Destroyed };
    Kind kind = Kind::None;
    NativeWindow* window = nullptr;
    int x = 0, y = 0;      // pixels inside the native window's surface
    int button = 0;        // 1 left, 2 middle, 3 right
    int wheel = 0;         // notches, positive away from the user
    UINT vk = 0;           // virtual key for key events
    bool shift = false, ctrl = false, alt = false;
    std::vector<std::string> files = {};  // Drop: native paths, or URIs of no local file
};

// What a native window is to the desktop, beyond its pixels.
struct WindowRole {
    NativeWindow* owner = nullptr;  // the window it stays above (transient for)
    bool modal_dialog = false;      // a dialog that holds its owner's input
};

class Driver {
public:
    virtual ~Driver() = default;

    // (x, y): where the client area should appear on the screen.
    virtual NativeWindow* create_window(const std::string& title, int x, int y, int width, int height,
                                        const WindowRole& role) = 0;
    virtual void destroy_window(NativeWindow* w) = 0;
    virtual void set_title(NativeWindow* w, const std::string& title) = 0;
    virtual void set_icon(NativeWindow* w, const gdi::Surface& icon) = 0;
    virtual void show(NativeWindow* w, bool visible) = 0;
    // Puts the window above the others and asks the desktop for its keyboard focus.
    virtual void raise(NativeWindow*) {}
    // Where the client area lies on the screen now.
    virtual POINT position(NativeWindow* w) const = 0;
    virtual gdi::Surface& surface(NativeWindow* w) = 0;
    // Shows the surface's current pixels inside `dirty` (surface coordinates).
    virtual void present(NativeWindow* w, const RECT& dirty) = 0;

    // Next input event, waiting at most until the clock reads `deadline_ms`
    // (UINT64_MAX: no deadline). False when the deadline passed first.
    virtual bool wait_event(Event& out, uint64_t deadline_ms) = 0;
    // Thread-safe: makes a wait_event in progress return a Wake event.
    virtual void wake() = 0;

    // The message loop looks for a message, or is about to sleep in
    // wait_event: a loop that does neither for 250 ms has its windows show
    // the busy cursor until it looks again (drivers that start a watch).
    void loop_ran() {
        if (busy_) busy_->ran();
    }
    void loop_waits() {
        if (busy_) busy_->waits();
    }

    // Desktop scale: 1 at 96 DPI.
    virtual int scale() const { return 1; }
    // The part of the screen that windows may take, panels left out.
    virtual RECT work_area() const = 0;

protected:
    // Started by a driver that shows a busy cursor, and stopped first in its
    // destructor, since the watch calls it from a thread of its own.
    std::unique_ptr<BusyWatch> busy_;
};

Driver& driver();
void use_driver(std::unique_ptr<Driver> d);
bool has_driver();

// The desktop's display, or nullptr when none opens: SDL's drivers that show
// nothing count only when SDL_VIDEODRIVER names them. sdl_driver_failure()
// then names the display and why. With `dpi_ahead`, the desktop's resource
// database (where Xft.dpi is) is read on a connection and thread of its own
// while SDL starts, and parsed after; without,
// after it, as a program does that loads its media engine meanwhile (the
// engine's libraries hold the dynamic loader, which Xlib's start waits for).
std::unique_ptr<Driver> make_sdl_driver(bool dpi_ahead);
const std::string& sdl_driver_failure();
std::unique_ptr<Driver> make_headless_driver();

}  // namespace orv::display
