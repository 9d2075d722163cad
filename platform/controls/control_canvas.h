// Drawing for the built-in controls: system-colour fills, 1-pixel frames and
// edges, dotted focus frames and text kept inside a box. Coordinates are the
// control's client coordinates on the DC that BeginPaint gave it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/gdi/font.h"
#include "platform/gdi/region.h"
#include "platform/platform.h"

struct HDC__;

namespace orv::controls {

class ControlCanvas {
public:
    explicit ControlCanvas(HDC dc);
    bool valid() const { return dc_ != nullptr; }
    const gdi::Font& font() const { return *font_; }

    void fill(const RECT& r, int sys_color);
    void frame(const RECT& r, int sys_color);
    // A 1-pixel edge: top and left in one colour, bottom and right in another.
    void edge(const RECT& r, int top_left, int bottom_right);
    // Every other pixel of the rectangle's outline.
    void dotted_frame(const RECT& r, int sys_color);
    // Text with its cell's top-left at (x, y); nothing lands outside `box`.
    void text(const RECT& box, int x, int y, std::string_view ansi, int sys_color);
    // The same in another font.
    void text(const RECT& box, int x, int y, std::string_view ansi, int sys_color, const gdi::Font& font);

    // While it lives, nothing drawn on the canvas lands outside `box`.
    class Clip {
    public:
        Clip(ControlCanvas& canvas, const RECT& box);
        ~Clip();
        Clip(const Clip&) = delete;
        Clip& operator=(const Clip&) = delete;

    private:
        HDC__* dc_;
        gdi::Region saved_;
    };

private:
    HDC__* dc_;
    std::shared_ptr<gdi::Font> font_;
};

RECT inset(const RECT& r, int by);

}  // namespace orv::controls
