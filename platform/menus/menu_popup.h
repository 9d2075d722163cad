// A popup menu shown as an overlay on its top-level window's surface. The
// pixels it covers come back when it goes; if the window painted under it
// meanwhile, the covered area is invalidated so that it repaints.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/menus/menu_layout.h"
#include "platform/user/window.h"

namespace orv::menus {

using user::Window;

class PopupOverlay {
public:
    // Opens `menu` below its bar item `anchor` and draws it.
    PopupOverlay(Window* top, const Menu& menu, const RECT& anchor);
    ~PopupOverlay();
    PopupOverlay(const PopupOverlay&) = delete;
    PopupOverlay& operator=(const PopupOverlay&) = delete;

    const Menu& menu() const { return menu_; }
    const PopupLayout& layout() const { return layout_; }
    int selected() const { return selected_; }

    void select(int item);
    // Draws the popup again if something else drew on the surface where it lies.
    void repair();

private:
    void draw();
    // The window it is drawn on, or nullptr once that is gone.
    Window* live_top() const;

    HWND top_;
    const Menu& menu_;
    PopupLayout layout_;
    int selected_ = -1;
    std::vector<uint32_t> saved_;  // the covered pixels, row by row
    RECT drawn_dirty_{};           // the surface's dirty rectangle right after drawing
    bool painted_under_ = false;
};

}  // namespace orv::menus
