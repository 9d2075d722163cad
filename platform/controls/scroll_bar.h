// A vertical scroll bar that a control draws inside its own rectangle: an
// arrow box at each end and a track with a thumb sized by the visible part.
#pragma once

#include <optional>

#include "platform/controls/control_canvas.h"
#include "platform/platform.h"

namespace orv::controls {

// What is scrolled: `count` lines of which `page` show, the first at `pos`.
struct ScrollRange {
    int count = 0;
    int page = 1;
    int pos = 0;
    int max_pos() const { return count > page ? count - page : 0; }
    bool scrollable() const { return count > page; }
};

class VScrollBar {
public:
    enum class Part { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

    static int width();  // 16 pixels at scale 1
    explicit VScrollBar(const RECT& area) : area_(area) {}

    Part hit(int x, int y, const ScrollRange& range) const;
    RECT thumb(const ScrollRange& range) const;
    // The position that puts the thumb's top at `thumb_top`.
    int pos_for_thumb(int thumb_top, const ScrollRange& range) const;
    void paint(ControlCanvas& c, const ScrollRange& range, Part pressed) const;

private:
    int arrow_height() const;
    RECT track() const;
    void paint_arrow(ControlCanvas& c, const RECT& box, bool up, bool enabled, bool pressed) const;

    RECT area_;
};

// The request a click on a part makes (SB_LINEUP for the up arrow, SB_PAGEDOWN
// below the thumb, ...); none for the thumb, which moves as it is dragged.
std::optional<WORD> request_for(VScrollBar::Part part);

// The first line that a scroll request leads to; a page request moves `page_step` lines.
int scrolled_pos(WORD request, int thumb_pos, const ScrollRange& range, int page_step);

// A press on a scroll bar and what follows until the button goes up.
class ScrollBarPress {
public:
    // Holds the part under (x, y), if any, and returns it.
    VScrollBar::Part press(const VScrollBar& bar, int x, int y, const ScrollRange& range);
    // While the thumb is held: the position for the pointer at `y`.
    std::optional<int> drag(const VScrollBar& bar, int y, const ScrollRange& range) const;
    // Lets go; false when nothing was held.
    bool release();
    VScrollBar::Part held() const { return held_; }

private:
    VScrollBar::Part held_ = VScrollBar::Part::None;
    int grab_ = 0;  // pointer's distance below the thumb's top
};

// Wheel deltas in whole notches, the rest kept for the next turn.
class WheelNotches {
public:
    int add(int delta);

private:
    int rest_ = 0;
};

}  // namespace orv::controls
