/*
 * Draws onto the surface of the DC that find_dc returns. Shapes and text go from client to surface
 * coordinates through to_surface, take their pixel from a system colour index and are cut by the
 * DC's clip, which a live Clip narrows for all of them. With a null DC, drawing does nothing.
 */
#include "platform/controls/control_canvas.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state.h"
#include "platform/gdi/raster.h"

namespace orv::controls {

namespace {

uint32_t sys_pixel(int sys_color) { return gdi::pixel_from_colorref(GetSysColor(sys_color)); }

}  // namespace

RECT inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

ControlCanvas::ControlCanvas(HDC dc) : dc_(gdi::find_dc(dc)), font_(gdi::Font::system()) {}

void ControlCanvas::fill(const RECT& r, int sys_color) {
    if (dc_) gdi::fill_rect(*dc_->surface, dc_->clip, dc_->to_surface(r), sys_pixel(sys_color));
}

void ControlCanvas::frame(const RECT& r, int sys_color) { edge(r, sys_color, sys_color); }

void ControlCanvas::edge(const RECT& r, int top_left, int bottom_right) {
    // An empty rectangle must stop here, since the strips below are one pixel thick even when it
    // has no width or height.
    if (gdi::rect_empty(r)) return;
    fill(RECT{r.left, r.top, r.right, r.top + 1}, top_left);
    fill(RECT{r.left, r.top, r.left + 1, r.bottom}, top_left);
    fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
    // Starting at top + 1 leaves the top right pixel in the top_left colour.
    fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom}, bottom_right);
}

void ControlCanvas::dotted_frame(const RECT& r, int sys_color) {
    if (!dc_ || gdi::rect_empty(r)) return;
    const RECT s = dc_->to_surface(r);
    const uint32_t pixel = sys_pixel(sys_color);
    auto dot = [&](LONG x, LONG y) {
        // Parity counts from the rectangle's own corner: with the corner at (10, 20), (10, 20) and
        // (11, 21) are drawn and (11, 20) is not.
        if (((x - s.left) + (y - s.top)) % 2 == 0) gdi::plot(*dc_->surface, dc_->clip, int(x), int(y), pixel);
    };
    for (LONG x = s.left; x < s.right; ++x) {
        dot(x, s.top);
        dot(x, s.bottom - 1);
    }
    for (LONG y = s.top + 1; y < s.bottom - 1; ++y) {
        dot(s.left, y);
        dot(s.right - 1, y);
    }
}

void ControlCanvas::text(const RECT& box, int x, int y, std::string_view ansi, int sys_color) {
    text(box, x, y, ansi, sys_color, *font_);
}

void ControlCanvas::text(const RECT& box, int x, int y, std::string_view ansi, int sys_color, const gdi::Font& font) {
    if (!dc_) return;
    // Narrowing a copy leaves the DC's own clip as it was.
    gdi::Region clip = dc_->clip;
    clip.intersect(dc_->to_surface(box));
    if (clip.empty()) return;
    const POINT at = dc_->to_surface(x, y);
    font.draw(*dc_->surface, clip, int(at.x), int(at.y), ansi, sys_pixel(sys_color), nullptr);
}

ControlCanvas::Clip::Clip(ControlCanvas& canvas, const RECT& box) : dc_(canvas.dc_) {
    if (!dc_) return;
    saved_ = dc_->clip;
    dc_->clip.intersect(dc_->to_surface(box));
}

ControlCanvas::Clip::~Clip() {
    // Puts back the whole saved region, so nested Clips must end in reverse order.
    if (dc_) dc_->clip = std::move(saved_);
}

}  // namespace orv::controls
