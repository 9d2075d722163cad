// Which characters need more than drawing one glyph after another.
#pragma once

namespace orv::gdi {

// False for characters that draw as their own glyph one after another, left
// to right (Latin, Greek, Cyrillic, CJK, Hangul syllables, symbols); true for
// those that need shaping or reordering: right-to-left and joining scripts,
// Indic and South-East Asian scripts, combining marks, joiners and
// variation selectors.
bool needs_shaping(char32_t c);

inline constexpr char32_t kZeroWidthJoiner = 0x200D;
inline constexpr char32_t kEmojiPresentation = 0xFE0F;

// A variation selector or the zero-width joiner: it belongs to the
// character before it, and is drawn (or hidden) by that character's face.
constexpr bool joins_previous(char32_t c) {
    return c == kZeroWidthJoiner || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

}  // namespace orv::gdi
