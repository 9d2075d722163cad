/*
 * Rectangle arithmetic and the pixel sets built on it. A region is a list of disjoint, non-empty
 * rectangles, and both adding and subtracting go through one step that cuts a rectangle around
 * another. Neighbouring pieces are not merged again, so a long series of small changes can leave a
 * long list.
 */
#include "platform/gdi/region.h"

#include <algorithm>

namespace orv::gdi {

bool rect_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT rect_intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // An empty result becomes all zeros, so rectangles that lie apart do not yield inverted sides.
    return rect_empty(r) ? RECT{0, 0, 0, 0} : r;
}

bool rect_contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

namespace {

// Appends the parts of `a` outside `b` (at most four disjoint bands).
void append_difference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    const RECT overlap = rect_intersect(a, b);
    if (rect_empty(overlap)) {
        out.push_back(a);
        return;
    }
    // The top and bottom bands take the full width of `a`, the side bands only the overlap's
    // height, so no corner is counted twice. Cutting {4,4,6,6} out of {0,0,10,10} leaves
    // {0,0,10,4}, {0,6,10,10}, {0,4,4,6} and {6,4,10,6}: 96 pixels of 100.
    if (a.top < overlap.top)
        out.push_back({a.left, a.top, a.right, overlap.top});
    if (overlap.bottom < a.bottom)
        out.push_back({a.left, overlap.bottom, a.right, a.bottom});
    if (a.left < overlap.left)
        out.push_back({a.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < a.right)
        out.push_back({overlap.right, overlap.top, a.right, overlap.bottom});
}

}  // namespace

void Region::add(const RECT& r) {
    if (rect_empty(r))
        return;
    // Keep only the parts of r that no existing rectangle covers yet.
    std::vector<RECT> pieces{r};
    for (const RECT& have : rects_) {
        std::vector<RECT> rest;
        for (const RECT& p : pieces)
            append_difference(p, have, rest);
        pieces.swap(rest);
        if (pieces.empty())
            return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::add(const Region& other) {
    // Adding a region to itself changes nothing: each rectangle is found covered, so nothing is
    // inserted while the loop runs over the same list.
    for (const RECT& r : other.rects_)
        add(r);
}

void Region::subtract(const RECT& r) {
    if (rect_empty(r))
        return;
    std::vector<RECT> rest;
    rest.reserve(rects_.size());
    for (const RECT& have : rects_)
        append_difference(have, r, rest);
    rects_.swap(rest);
}

void Region::intersect(const RECT& r) {
    // Parts of disjoint rectangles stay disjoint, so no cutting is needed; an empty `r` empties
    // the region.
    std::vector<RECT> kept;
    for (const RECT& have : rects_) {
        const RECT overlap = rect_intersect(have, r);
        if (!rect_empty(overlap))
            kept.push_back(overlap);
    }
    rects_.swap(kept);
}

void Region::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) { return rect_contains(r, x, y); });
}

RECT Region::bounds() const {
    if (rects_.empty())
        return {0, 0, 0, 0};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

long Region::area() const {
    // A plain sum is right only because the rectangles do not overlap.
    long total = 0;
    for (const RECT& r : rects_)
        total += (r.right - r.left) * (r.bottom - r.top);
    return total;
}

}  // namespace orv::gdi
