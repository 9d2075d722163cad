/*
 * Tells whether a character needs shaping by a binary search over a sorted table of code point
 * ranges.
 */
#include "platform/gdi/shaping_need.h"

#include <algorithm>
#include <iterator>

namespace orv::gdi {

namespace {

// Both ends belong to the range.
struct Range {
    char32_t first;
    char32_t last;
};

// Ranges, in order, of characters that need shaping.
constexpr Range kShaped[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x10FF},   {0x1100, 0x11FF},   {0x1200, 0x1DFF},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x20D0, 0x20FF},   {0x2CEF, 0x2CF1},
    {0x2D7F, 0x2D7F},   {0x2DE0, 0x2DFF},   {0x302A, 0x302F},   {0x3099, 0x309A},   {0xA000, 0xABFF},
    {0xD7B0, 0xD7FF},   {0xFB1D, 0xFDFF},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFE70, 0xFEFF},
    {0x10000, 0x1EFFF}, {0x1F1E6, 0x1F1FF}, {0x1F3FB, 0x1F3FF}, {0xE0000, 0x10FFFF},
};

}  // namespace

bool needs_shaping(char32_t c) {
    if (c < kShaped[0].first)
        return false;
    // This finds the first range starting after `c`, so only the one before it can hold `c`. For
    // U+0400 that is 0x0300 to 0x036F, which ends too early, so the answer is false. The table
    // must stay sorted and free of overlaps.
    const Range* r = std::upper_bound(std::begin(kShaped), std::end(kShaped), c,
                                      [](char32_t v, const Range& range) { return v < range.first; });
    return r != std::begin(kShaped) && c <= (r - 1)->last;
}

}  // namespace orv::gdi
