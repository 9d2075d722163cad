/*
 * Turns a ScrollRange into the geometry of a vertical bar, and pointer positions, scroll requests
 * and wheel deltas back into lines or notches. Painting, hit testing and dragging all take the
 * thumb from thumb(), which keeps nothing between calls, so they agree as long as they are given
 * the same range. ScrollBarPress remembers the part pressed and the grab distance; its drag()
 * needs an earlier press() on the thumb. For the other parts request_for() names a request, which
 * scrolled_pos() turns into a clamped position.
 */
#include "platform/controls/scroll_bar.h"

#include <algorithm>

#include "platform/gdi/font.h"

namespace orv::controls {


namespace {

constexpr int kWidth = 16;
constexpr int kMinThumb = 8;

bool in(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

int VScrollBar::width() { return kWidth * gdi::Font::scale(); }

int VScrollBar::arrow_height() const {
    int height = int(area_.bottom - area_.top);
    // Arrows are square until the bar is too short for two: an area 16 wide and 20 high gives each
    // 10 and leaves no track.
    return std::min<int>(int(area_.right - area_.left), height / 2);
}

RECT VScrollBar::track() const {
    return RECT{area_.left, area_.top + arrow_height(), area_.right, area_.bottom - arrow_height()};
}

RECT VScrollBar::thumb(const ScrollRange& range) const {
    RECT t = track();
    int length = int(t.bottom - t.top);
    if (!range.scrollable() || length <= 0) return RECT{};
    // The page's share of the track, multiplied in 64 bits against overflow: a track of 200 with
    // 10 of 50 lines showing gives 40. Long lists get the minimum instead.
    int size = std::max<int>(int(int64_t(length) * range.page / range.count), kMinThumb * gdi::Font::scale());
    // A thumb with no room to move is not shown; the empty rectangle tells the callers so.
    if (size >= length) return RECT{};
    // The thumb's top travels length - size, so the last position puts its bottom at the track's
    // end. With 160 to travel, pos 20 of 40 lies 80 down.
    int top = int(t.top + int64_t(length - size) * range.pos / range.max_pos());
    return RECT{t.left, top, t.right, top + size};
}

int VScrollBar::pos_for_thumb(int thumb_top, const ScrollRange& range) const {
    RECT t = track();
    RECT th = thumb(range);
    int travel = int((t.bottom - t.top) - (th.bottom - th.top));
    // Without a thumb the position stays as it is, and the division below never meets a zero
    // travel.
    if (travel <= 0 || gdi::rect_empty(th)) return range.pos;
    int offset = std::clamp<int>(thumb_top - int(t.top), 0, travel);
    // Half the travel is added to round to the nearest line: travel 160, max_pos 40 and offset 82
    // give (3280 + 80) / 160 = 21.
    return int((int64_t(offset) * range.max_pos() + travel / 2) / travel);
}

VScrollBar::Part VScrollBar::hit(int x, int y, const ScrollRange& range) const {
    if (!in(area_, x, y)) return Part::None;
    // The arrows are tested before the thumb, so they are still reported when there is none.
    if (y < area_.top + arrow_height()) return Part::UpArrow;
    if (y >= area_.bottom - arrow_height()) return Part::DownArrow;
    RECT th = thumb(range);
    if (gdi::rect_empty(th)) return Part::None;
    if (y < th.top) return Part::PageUp;
    if (y >= th.bottom) return Part::PageDown;
    return Part::Thumb;
}

void VScrollBar::paint_arrow(ControlCanvas& c, const RECT& box, bool up, bool enabled, bool pressed) const {
    if (pressed) {
        c.frame(box, COLOR_BTNSHADOW);
    } else {
        c.edge(box, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
        c.edge(inset(box, 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    c.fill(inset(box, 2), COLOR_BTNFACE);
    // A triangle of 4 rows (scaled), point up or down, centred.
    int s = gdi::Font::scale();
    int rows = 4 * s;
    int cx = int(box.left + box.right) / 2 + (pressed ? 1 : 0);
    int top = int(box.top + box.bottom) / 2 - rows / 2 + (pressed ? 1 : 0);
    for (int i = 0; i < rows; ++i) {
        // Each row is 2 * half + 1 pixels wide: at scale 1 an up arrow has rows of 1, 3, 5 and 7,
        // a down arrow the reverse.
        int half = up ? i : rows - 1 - i;
        RECT row{cx - half - 1, top + i, cx + half, top + i + 1};
        if (!enabled) {
            // The highlight lies one pixel right and down and is drawn first, so the grey rows
            // cover all but its edge.
            c.fill(RECT{row.left + 1, row.top + 1, row.right + 1, row.bottom + 1}, COLOR_BTNHIGHLIGHT);
        }
        c.fill(row, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    }
}

void VScrollBar::paint(ControlCanvas& c, const ScrollRange& range, Part pressed) const {
    bool enabled = range.scrollable();
    int arrow = arrow_height();
    paint_arrow(c, RECT{area_.left, area_.top, area_.right, area_.top + arrow}, true, enabled,
                pressed == Part::UpArrow);
    paint_arrow(c, RECT{area_.left, area_.bottom - arrow, area_.right, area_.bottom}, false, enabled,
                pressed == Part::DownArrow);
    RECT t = track();
    c.fill(t, COLOR_3DLIGHT);
    RECT th = thumb(range);
    if (gdi::rect_empty(th)) return;
    if (pressed == Part::PageUp) c.fill(RECT{t.left, t.top, t.right, th.top}, COLOR_3DDKSHADOW);
    if (pressed == Part::PageDown) c.fill(RECT{t.left, th.bottom, t.right, t.bottom}, COLOR_3DDKSHADOW);
    c.edge(th, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    c.edge(inset(th, 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    c.fill(inset(th, 2), COLOR_BTNFACE);
}

std::optional<WORD> request_for(VScrollBar::Part part) {
    using P = VScrollBar::Part;
    switch (part) {
    case P::UpArrow: return SB_LINEUP;
    case P::PageUp: return SB_PAGEUP;
    case P::PageDown: return SB_PAGEDOWN;
    case P::DownArrow: return SB_LINEDOWN;
    default: return std::nullopt;
    }
}

int scrolled_pos(WORD request, int thumb_pos, const ScrollRange& range, int page_step) {
    int pos = range.pos;
    switch (request) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= page_step; break;
    case SB_PAGEDOWN: pos += page_step; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = thumb_pos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = range.max_pos(); break;
    default: break;
    }
    return std::clamp(pos, 0, range.max_pos());
}

VScrollBar::Part ScrollBarPress::press(const VScrollBar& bar, int x, int y, const ScrollRange& range) {
    held_ = bar.hit(x, y, range);
    // Means nothing when there is no thumb, but drag() reads it only while the thumb is held.
    grab_ = y - int(bar.thumb(range).top);
    return held_;
}

std::optional<int> ScrollBarPress::drag(const VScrollBar& bar, int y, const ScrollRange& range) const {
    if (held_ != VScrollBar::Part::Thumb) return std::nullopt;
    return bar.pos_for_thumb(y - grab_, range);
}

bool ScrollBarPress::release() {
    bool was_held = held_ != VScrollBar::Part::None;
    held_ = VScrollBar::Part::None;
    return was_held;
}

int WheelNotches::add(int delta) {
    rest_ += delta;
    // Division and remainder both truncate toward zero, so the rest keeps its sign. At 120 a
    // notch, two deltas of 80 give 0, then 1 with 40 left over.
    int notches = rest_ / WHEEL_DELTA;
    rest_ %= WHEEL_DELTA;
    return notches;
}

}  // namespace orv::controls
