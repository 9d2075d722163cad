// A window's pictures under Wayland, shown through a renderer of its own at
// the window's size in pixels: on an output at scale 2 the compositor shows
// the platform's own scale-2 picture instead of blowing up a smaller one.
#pragma once

#include <SDL.h>

#include "platform/gdi/surface.h"

namespace orv::display {

// The output's whole scale as SDL 2 reports it under Wayland: its native
// mode (the first and largest) against its desktop mode in logical pixels.
int wayland_output_scale();

class WaylandFrame {
public:
    // `window` was made with SDL_WINDOW_ALLOW_HIGHDPI; the frame is
    // width x height pixels.
    WaylandFrame(SDL_Window* window, int width, int height);
    ~WaylandFrame();
    WaylandFrame(const WaylandFrame&) = delete;
    WaylandFrame& operator=(const WaylandFrame&) = delete;

    // Takes `dirty` of `surface` into the frame and shows the whole frame.
    void show(const gdi::Surface& surface, const SDL_Rect& dirty);
    // Shows the last frame again.
    void show_again();

private:
    int width_, height_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace orv::display
