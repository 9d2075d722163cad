// Owns: the window layer: windows and their classes, messages and the loop, input, focus, timers, painting, dialog keys, menu objects and resources.
// May include: platform/gdi platform/display platform/fs
//
// The window object behind an HWND, and the registry of live windows.
//
// controls/, menus/ and help/ are built on this layer; what it needs of them
// (the control classes, the menu bar) they install into it at start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/platform.h"

namespace orv::display {
struct NativeWindow;
}

namespace orv::user {

struct WindowClass;

// Per-class data that a built-in control keeps with its window.
struct ControlState {
    virtual ~ControlState() = default;
};

// The window behind a handle. A handle is a serial number, never reused:
// once a window is destroyed its storage is freed, and its handle names no
// window again.
struct Window {
    HWND handle = nullptr;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD ex_style = 0;
    Window* parent = nullptr;  // owner for top-level windows, parent for children; outlives it
    std::vector<Window*> children;  // creation order
    RECT rect{};  // children: in the parent's client coordinates; top-level: screen
    int id = 0;
    HMENU menu = nullptr;
    LONG user_data = 0;
    bool destroying = false;

    // Painting: the part of the client area to draw anew, in client coordinates.
    gdi::Region update;
    bool erase_pending = false;

    // Top-level windows only.
    display::NativeWindow* native = nullptr;
    RECT dirty{};  // part of the surface changed since it was last presented

    std::unique_ptr<ControlState> control;

    bool is_child() const { return (style & WS_CHILD) != 0; }
    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
};

// The live window behind a handle, or nullptr for a bad or destroyed one.
Window* lookup(HWND hwnd);
// hwnd when it names a live window, else nullptr.
inline HWND live(HWND hwnd) { return lookup(hwnd) ? hwnd : nullptr; }
// A new window with a handle of its own, live from now on.
Window* make_window();
// Unregisters the window and frees it.
void retire_window(Window* w);
// Registers a top-level window among top_level_windows(), in creation order.
void add_top_level(Window* w);
const std::vector<Window*>& top_level_windows();
// The handles of `windows`, to walk them while handlers may destroy some.
std::vector<HWND> handles_of(const std::vector<Window*>& windows);

Window* top_level_of(Window* w);
bool is_descendant(const Window* ancestor, const Window* w);
// True when w and all its ancestors are visible.
bool really_visible(const Window* w);
bool really_enabled(const Window* w);

// Client area size and where its (0,0) lies on the top-level surface.
RECT client_rect(const Window* w);
POINT client_origin(const Window* w);

// Destroys every window left, as the end of the program's thread does.
void destroy_all_windows();

// Deepest visible child of `w` at the client point (x, y), or w itself.
Window* child_at(Window* w, int x, int y);

}  // namespace orv::user
