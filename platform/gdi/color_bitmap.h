// Colour glyph bitmaps brought to the size they are drawn at.
#pragma once

#include <cstdint>
#include <vector>

namespace orv::gdi {

// A premultiplied BGRA bitmap (`pitch` bytes a row) averaged down to
// `width` x `rows` pixels of premultiplied 0xAARRGGBB.
std::vector<uint32_t> scale_bgra(const uint8_t* bgra, int pitch, int src_width, int src_rows, int width, int rows);

}  // namespace orv::gdi
