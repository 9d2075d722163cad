// The SDL display: one SDL window per top-level window, showing the
// platform's software surface through SDL's window surface (under Wayland,
// through a renderer of the window's own at its size in pixels).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/clock.h"
#include "platform/display/desktop_scale.h"
#include "platform/display/driver.h"
#include "platform/display/sdl_keys.h"
#include "platform/display/wayland_frame.h"
#include "platform/display/x_busy_cursor.h"
#include "platform/display/x_destroyed.h"
#include "platform/display/x_drop_list.h"
#include "platform/display/x_errors.h"
#include "platform/display/x_resources.h"
#include "platform/display/x_window_icon.h"
#include "platform/display/x_window_name.h"
#include "platform/display/x_window_type.h"
#include "platform/gdi/utf8.h"

namespace orv::display {

namespace {

struct SdlWindow {
    SDL_Window* window = nullptr;
    gdi::Surface surface;
    SDL_Window* owner = nullptr;  // destroyed after the windows it owns
    unsigned long x_window = 0;   // on X11
    bool gone = false;            // destroyed by another client: nothing more is asked of it
    std::unique_ptr<WaylandFrame> frame;  // under Wayland, which shows the surface through it
};

SdlWindow* as_window(NativeWindow* w) { return reinterpret_cast<SdlWindow*>(w); }

// Our surfaces are ARGB8888; SDL converts to the window's format. Blits copy
// the pixels as they are, without blending by their alpha.
SDL_Surface* wrap(gdi::Surface& s) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(s.data(), s.width(), s.height(), 32, s.width() * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return surface;
}

class SdlDriver : public Driver {
public:
    explicit SdlDriver(std::shared_future<std::optional<std::string>> x_resources)
        : x_resources_(std::move(x_resources)) {
        wake_event_ = SDL_RegisterEvents(1);
        // The X events that SDL reads a drop's list from come to us too.
        if (SDL_strcasecmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
            SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
            busy_ = std::make_unique<BusyWatch>([this](bool busy) { busy_cursor_.show(busy); });
        }
    }
    ~SdlDriver() override {
        busy_.reset();
        for (SdlWindow& w : windows_) {
            w.frame.reset();  // its renderer before the window
            SDL_DestroyWindow(w.window);
        }
        SDL_Quit();
    }

    NativeWindow* create_window(const std::string& title, int x, int y, int width, int height,
                                const WindowRole& role) override {
        // Under Wayland the window's size is in the output's logical pixels.
        const int points = pixels_per_point_;
        const std::string name = gdi::valid_utf8(title);
        SDL_Window* win = SDL_CreateWindow(name.c_str(), x / points, y / points, (width + points - 1) / points,
                                           (height + points - 1) / points,
                                           SDL_WINDOW_HIDDEN | (wayland_ ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
        if (!win) return nullptr;
        set_legacy_name(win, name);
        SDL_Window* owner = role.owner ? as_window(role.owner)->window : nullptr;
        // On X11 this is WM_TRANSIENT_FOR, which every window with an owner carries.
        if (owner) SDL_SetWindowModalFor(win, owner);
        if (role.modal_dialog) mark_modal_dialog(win);
        mark_fixed_size(win);  // SDL made it without SDL_WINDOW_RESIZABLE
        busy_cursor_.add(win);
        windows_.push_back(SdlWindow{win, gdi::Surface(width, height), owner, x_window_of(win), false,
                                     wayland_ ? std::make_unique<WaylandFrame>(win, width, height) : nullptr});
        return reinterpret_cast<NativeWindow*>(&windows_.back());
    }

    void destroy_window(NativeWindow* w) override {
        if (!w) return;
        busy_cursor_.remove(as_window(w)->window);
        as_window(w)->frame.reset();  // its renderer before the window
        SDL_DestroyWindow(as_window(w)->window);
        windows_.remove_if([w](const SdlWindow& x) { return &x == as_window(w); });
    }

    void set_title(NativeWindow* w, const std::string& title) override {
        if (!w) return;
        const std::string name = gdi::valid_utf8(title);
        SDL_SetWindowTitle(as_window(w)->window, name.c_str());
        set_legacy_name(as_window(w)->window, name);
    }

    void set_icon(NativeWindow* w, const gdi::Surface& icon) override {
        if (!w) return;
        gdi::Surface copy = icon;
        if (SDL_Surface* s = wrap(copy)) {
            SDL_SetWindowIcon(as_window(w)->window, s);
            SDL_FreeSurface(s);
        }
        set_icon_sizes(as_window(w)->window, icon);
    }

    void show(NativeWindow* w, bool visible) override {
        if (!w || as_window(w)->gone) return;
        if (visible) {
            SDL_ShowWindow(as_window(w)->window);
            // Wayland gives a window its parent only once it is shown.
            if (SDL_Window* owner = as_window(w)->owner) SDL_SetWindowModalFor(as_window(w)->window, owner);
        } else {
            SDL_HideWindow(as_window(w)->window);
        }
    }

    void raise(NativeWindow* w) override {
        if (w) SDL_RaiseWindow(as_window(w)->window);
    }

    POINT position(NativeWindow* w) const override {
        int x = 0, y = 0;
        SDL_GetWindowPosition(as_window(w)->window, &x, &y);
        return POINT{x * pixels_per_point_, y * pixels_per_point_};
    }

    gdi::Surface& surface(NativeWindow* w) override { return as_window(w)->surface; }

    void present(NativeWindow* w, const RECT& dirty) override {
        if (!w || as_window(w)->gone) return;
        SdlWindow* sw = as_window(w);
        if (sw->frame) {
            SDL_Rect r{int(dirty.left), int(dirty.top), int(dirty.right - dirty.left), int(dirty.bottom - dirty.top)};
            const SDL_Rect bounds{0, 0, sw->surface.width(), sw->surface.height()};
            if (SDL_IntersectRect(&r, &bounds, &r)) sw->frame->show(sw->surface, r);
            return;
        }
        SDL_Surface* target = SDL_GetWindowSurface(sw->window);
        SDL_Surface* source = wrap(sw->surface);
        if (!target || !source) {
            SDL_FreeSurface(source);
            return;
        }
        // Only inside both surfaces: X refuses to show a part beyond the window's image.
        SDL_Rect r{int(dirty.left), int(dirty.top), int(dirty.right - dirty.left), int(dirty.bottom - dirty.top)};
        const SDL_Rect bounds{0, 0, std::min(source->w, target->w), std::min(source->h, target->h)};
        if (SDL_IntersectRect(&r, &bounds, &r)) {
            SDL_Rect dst = r;
            SDL_BlitSurface(source, &r, target, &dst);
            SDL_UpdateWindowSurfaceRects(sw->window, &r, 1);
        }
        SDL_FreeSurface(source);
    }

    bool wait_event(Event& out, uint64_t deadline_ms) override {
        for (;;) {
            SDL_Event e;
            uint64_t now = clock().now_ms();
            bool got;
            if (deadline_ms <= now) {
                got = SDL_PollEvent(&e);
            } else if (deadline_ms == UINT64_MAX) {
                got = SDL_WaitEvent(&e);
            } else {
                got = SDL_WaitEventTimeout(&e, int(std::min<uint64_t>(deadline_ms - now, 1 << 30)));
            }
            if (!got) {
                if (clock().now_ms() >= deadline_ms) return false;
                continue;
            }
            if (translate(e, out)) return true;
        }
    }

    void wake() override {
        SDL_Event e{};
        e.type = wake_event_;
        SDL_PushEvent(&e);
    }

    int scale() const override {
        const int wanted = desktop_scale({
            [](const char* name) { return static_cast<const char*>(std::getenv(name)); },
            [this]() -> std::optional<int> {
                if (pixels_per_point_ > 1) return pixels_per_point_;
                return std::nullopt;
            },
            [this]() -> std::optional<double> {
                if (!x_resources_.valid()) return xft_dpi();
                const std::optional<std::string>& resources = x_resources_.get();
                return resources ? xft_dpi_of(*resources) : std::nullopt;
            },
            []() -> std::optional<double> {
                float ddpi = 0;
                if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) return std::nullopt;
                return ddpi;
            },
        });
        const RECT area = work_area();
        const int width = int(area.right - area.left), height = int(area.bottom - area.top);
        const int scale = scale_that_fits(wanted, width, height);
        if (scale < wanted)
            std::fprintf(stderr, "orvelline: at scale %d the window would not fit the screen (%d x %d); scale %d\n",
                         wanted, width, height, scale);
        return scale;
    }

    RECT work_area() const override {
        SDL_Rect r{0, 0, 1024, 768};
        if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
        const int p = pixels_per_point_;
        return RECT{r.x * p, r.y * p, (r.x + r.w) * p, (r.y + r.h) * p};
    }

private:
    // Under Wayland the title bar is drawn in the program (libdecor) as the
    // window is shown and activated, and appears only with the window's next
    // frame: the last one is committed again.
    static bool changes_decoration(Uint8 event) {
        return event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_FOCUS_GAINED ||
               event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MAXIMIZED ||
               event == SDL_WINDOWEVENT_RESTORED;
    }
    void commit_again(NativeWindow* w) {
        if (w && !as_window(w)->gone && as_window(w)->frame) as_window(w)->frame->show_again();
    }

    NativeWindow* find(Uint32 window_id) {
        SDL_Window* win = SDL_GetWindowFromID(window_id);
        for (SdlWindow& w : windows_)
            if (w.window == win) return reinterpret_cast<NativeWindow*>(&w);
        return nullptr;
    }

    NativeWindow* destroyed_from_outside(unsigned long x_window) {
        for (SdlWindow& w : windows_) {
            if (!x_window || w.x_window != x_window || w.gone) continue;
            w.gone = true;
            return reinterpret_cast<NativeWindow*>(&w);
        }
        return nullptr;
    }

    static void set_modifiers(Event& out) {
        SDL_Keymod m = SDL_GetModState();
        out.shift = m & KMOD_SHIFT;
        out.ctrl = m & KMOD_CTRL;
        out.alt = m & KMOD_ALT;
    }

    bool translate(const SDL_Event& e, Event& out) {
        out = Event{};
        if (e.type == wake_event_) {
            out.kind = Event::Kind::Wake;
            return true;
        }
        switch (e.type) {
        case SDL_MOUSEMOTION:
            out = Event{Event::Kind::MouseMove, find(e.motion.windowID), e.motion.x * pixels_per_point_,
                        e.motion.y * pixels_per_point_};
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out = Event{e.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::MouseDown : Event::Kind::MouseUp,
                        find(e.button.windowID), e.button.x * pixels_per_point_, e.button.y * pixels_per_point_,
                        e.button.button};
            return true;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            out = Event{Event::Kind::Wheel, find(e.wheel.windowID), x * pixels_per_point_, y * pixels_per_point_};
            out.wheel = e.wheel.y;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = e.type == SDL_KEYDOWN ? Event::Kind::KeyDown : Event::Kind::KeyUp;
            out.window = find(e.key.windowID);
            out.vk = virtual_key_from_sdl(e.key.keysym.sym);
            set_modifiers(out);
            return out.vk != 0;
        case SDL_QUIT: out.kind = Event::Kind::Quit; return true;
        case SDL_SYSWMEVENT:
            if (auto names = x_dropped_names(*e.syswm.msg)) offered_ = std::move(names);
            out.window = destroyed_from_outside(x_destroyed_window(*e.syswm.msg));
            out.kind = out.window ? Event::Kind::Destroyed : Event::Kind::None;
            return out.window != nullptr;
        case SDL_DROPBEGIN: dropped_.clear(); return false;
        case SDL_DROPFILE:
            dropped_.emplace_back(e.drop.file);
            SDL_free(e.drop.file);
            return false;
        case SDL_DROPTEXT: SDL_free(e.drop.file); return false;
        case SDL_DROPCOMPLETE:
            out.kind = Event::Kind::Drop;
            out.window = find(e.drop.windowID);
            out.files.swap(offered_ ? *offered_ : dropped_);
            offered_.reset();
            dropped_.clear();
            return !out.files.empty();
        case SDL_WINDOWEVENT:
            out.window = find(e.window.windowID);
            if (wayland_ && changes_decoration(e.window.event)) commit_again(out.window);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.kind = Event::Kind::Close;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) out.kind = Event::Kind::Expose;
            return out.kind != Event::Kind::None;
        default: return false;
        }
    }

    std::shared_future<std::optional<std::string>> x_resources_;  // read beside SDL_Init, parsed after it
    const bool wayland_ = SDL_strcasecmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
    // The output's pixels to a logical pixel under Wayland; 1 on X11.
    const int pixels_per_point_ = wayland_ ? wayland_output_scale() : 1;
    Uint32 wake_event_ = 0;
    std::list<SdlWindow> windows_;
    XBusyCursor busy_cursor_;  // shown by busy_, from its thread
    std::vector<std::string> dropped_;  // the files of the drop under way, as SDL gives them
    std::optional<std::vector<std::string>> offered_;  // the same, as the X drag source offered them
};

}  // namespace

namespace {

// A video driver that shows nothing, which SDL falls back to when no display
// opens, and which only SDL_VIDEODRIVER naming it may choose.
bool fell_back_to_nothing(const char* video_driver) {
    if (!video_driver || (SDL_strcasecmp(video_driver, "offscreen") != 0 && SDL_strcasecmp(video_driver, "dummy") != 0))
        return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasecmp(asked, video_driver) != 0;
}

std::string& failure() {
    static std::string text;
    return text;
}

// The display asked for, as the environment names it.
std::string display_named() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return std::string(name) + "=\"" + value + "\"";
    return "(neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

}  // namespace

std::unique_ptr<Driver> make_sdl_driver(bool dpi_ahead) {
    auto resources = dpi_ahead ? x_resource_string_ahead() : std::shared_future<std::optional<std::string>>();
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that activates a window acts where it lands, as every later click does.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    prepare_x_threads();
    install_x_error_handlers();  // first: SDL keeps the handler it finds and puts it back at its end
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failure() = display_named() + ": " + SDL_GetError();
        return nullptr;
    }
    if (fell_back_to_nothing(SDL_GetCurrentVideoDriver())) {
        failure() = display_named() + ": no X11 or Wayland display answers";
        SDL_Quit();
        return nullptr;
    }
    // X11 shows a window surface by itself (shared memory images); without
    // the hint SDL would load the whole GL stack to show it through a texture.
    // SDL's Wayland driver has no window surface of its own: there the texture
    // is the only way to the screen, and with the hint no buffer is attached.
    if (SDL_strcasecmp(SDL_GetCurrentVideoDriver(), "wayland") != 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return std::make_unique<SdlDriver>(std::move(resources));
}

const std::string& sdl_driver_failure() { return failure(); }

}  // namespace orv::display
