// Which characters need more than drawing one glyph after another.
#pragma once

namespace orv::gdi {

// False for characters that draw as their own glyph one after another, left
// to right (Latin, Greek, Cyrillic, CJK, Hangul syllables, symbols); true for
// those that need shaping or reordering: right-to-left and joining scripts,
// Indic and South-East Asian scripts, combining marks, joiners and
// variation selectors.
bool needs_shaping(char32_t c);

}  // namespace orv::gdi
