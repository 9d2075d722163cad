// The device context behind an HDC.
#pragma once

#include <optional>

#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace orv::gdi {

// An object selected into a DC: the handle SelectObject hands back, and the
// object itself, kept alive even when its handle is deleted.
struct Selection {
    HGDIOBJ handle = nullptr;
    ObjectPtr object;
};

}  // namespace orv::gdi

struct HDC__ {
    orv::gdi::Surface* surface = nullptr;
    POINT origin{};
    orv::gdi::Region clip;  // surface coordinates
    orv::gdi::Selection pen, brush, font;
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF bk_color = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    POINT position{};  // logical coordinates
    HWND window = nullptr;  // the window painted, for a DC of one

    // Surface coordinates of a logical point or rectangle.
    POINT to_surface(LONG x, LONG y) const { return {x + origin.x, y + origin.y}; }
    RECT to_surface(const RECT& r) const {
        return {r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    }

    // The pen's pixel, or nothing for NULL_PEN.
    std::optional<uint32_t> pen_pixel() const;
    // The brush's pixel, or nothing for a null brush.
    std::optional<uint32_t> brush_pixel() const;
    std::shared_ptr<orv::gdi::Font> current_font() const;
};

namespace orv::gdi {

// The live DC behind a handle, or nullptr for a bad or destroyed one.
HDC__* find_dc(HDC dc);

}  // namespace orv::gdi
