/*
 * Keeps a window's last picture in a texture, so that it can be shown again without the surface.
 * show() copies in the changed part and show_again() draws the whole; without a texture both do
 * nothing.
 */
#include "platform/display/wayland_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/display/desktop_scale.h"

namespace orv::display {

int wayland_output_scale() {
    SDL_DisplayMode native{}, desktop{};
    if (SDL_GetDisplayMode(0, 0, &native) != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0)
        return 1;
    // Rounded to the nearest whole: 3840 against 2560 is 1.5 and gives 2. At least 1, since the
    // driver divides by it.
    return int(std::clamp(std::lround(double(native.w) / desktop.w), 1L, long(kMaxScale)));
}

WaylandFrame::WaylandFrame(SDL_Window* window, int width, int height) : width_(width), height_(height) {
    renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
}

WaylandFrame::~WaylandFrame() {
    // Before the renderer, whose destruction frees its textures too.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void WaylandFrame::show(const gdi::Surface& surface, const SDL_Rect& dirty) {
    if (!texture_) return;
    // The caller clips `dirty` to the surface; the pitch stays that of a full surface row.
    const uint32_t* first = surface.row(dirty.y) + dirty.x;
    SDL_UpdateTexture(texture_, &dirty, first, surface.width() * 4);
    show_again();
}

void WaylandFrame::show_again() {
    if (!texture_) return;
    // Pixel for pixel at the top left: a compositor that makes the window
    // larger (a kiosk's full screen) shows the rest blank.
    const SDL_Rect all{0, 0, width_, height_};
    // Everything is redrawn because the back buffer's contents are undefined after a present.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &all);
    SDL_RenderPresent(renderer_);
}

}  // namespace orv::display
