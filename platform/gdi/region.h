// A set of pixels as a union of disjoint rectangles (right, bottom exclusive).
#pragma once

#include <vector>

#include "platform/platform.h"

namespace orv::gdi {

bool rect_empty(const RECT& r);
RECT rect_intersect(const RECT& a, const RECT& b);
bool rect_contains(const RECT& r, int x, int y);

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r) { add(r); }

    void add(const RECT& r);            // union
    void add(const Region& other);
    void subtract(const RECT& r);
    void intersect(const RECT& r);
    void offset(int dx, int dy);
    void clear() { rects_.clear(); }

    bool empty() const { return rects_.empty(); }
    bool contains(int x, int y) const;
    RECT bounds() const;  // {0,0,0,0} when empty
    long area() const;    // pixels covered
    const std::vector<RECT>& rects() const { return rects_; }

private:
    std::vector<RECT> rects_;  // disjoint, none empty
};

}  // namespace orv::gdi
