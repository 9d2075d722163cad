// The busy cursor over a program's X windows. It is set from the busy
// watch's thread, while the window's thread is busy, through a display
// connection of its own, so SDL's connection and state are never touched
// from that thread.
#pragma once

#include <SDL.h>

#include <mutex>
#include <string>
#include <vector>

namespace orv::display {

// Before any other X call: Xlib then locks its state, since the busy cursor's
// connection is used from a thread of its own.
void prepare_x_threads();

class XBusyCursor {
public:
    XBusyCursor() = default;
    ~XBusyCursor();
    XBusyCursor(const XBusyCursor&) = delete;
    XBusyCursor& operator=(const XBusyCursor&) = delete;

    // The window's thread, as windows come and go; SDL windows on other
    // displays than X11 are left alone.
    void add(SDL_Window* window);
    void remove(SDL_Window* window);
    // The watch's thread: the watch cursor over every window, or theirs again.
    void show(bool busy);

private:
    bool open_display();

    std::mutex mutex_;
    std::string display_name_;
    std::vector<unsigned long> windows_;  // X window ids
    void* display_ = nullptr;             // Display*, opened at the first show
    unsigned long watch_ = 0;             // the cursor
};

}  // namespace orv::display
