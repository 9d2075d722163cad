// A vertical scroll bar that a control draws inside its own rectangle: an
// arrow box at each end and a track with a thumb sized by the visible part.
#pragma once

#include "platform/platform.h"
#include "platform/user/control_canvas.h"

namespace orv::user {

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

}  // namespace orv::user
