/*
 * Builds one _NET_WM_ICON value with the icon at each listed size, back to back, and replaces the
 * window's property with it.
 */
#include "platform/display/x_window_icon.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/gdi/resample.h"

namespace orv::display {

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64};

// One image of _NET_WM_ICON: width, height, then ARGB rows, each a CARDINAL
// (a long to Xlib).
void append_image(std::vector<long>& data, const gdi::Surface& image) {
    data.push_back(image.width());
    data.push_back(image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) data.push_back(long(image.at(x, y)));
}

}  // namespace

void set_icon_sizes(SDL_Window* window, const gdi::Surface& icon) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // An empty icon has no pixels to resample, so the property is left as it was.
    if (icon.width() <= 0 || icon.height() <= 0) return;
    // For the five sizes this grows to 5 * 2 + 256 + 576 + 1024 + 2304 + 4096 = 8266 elements.
    std::vector<long> data;
    for (int size : kSizes)
        append_image(data, size == icon.width() && size == icon.height() ? icon : gdi::resampled(icon, size, size));
    Display* display = info.info.x11.display;
    // Format 32 means an array of long to Xlib, even where long has 64 bits; the count is in
    // elements, not bytes.
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(data.data()), int(data.size()));
    XFlush(display);
}

}  // namespace orv::display
