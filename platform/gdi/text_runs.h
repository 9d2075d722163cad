// A line of text cut into runs that one face draws in one direction and one
// script, put in the order they show (the Unicode bidirectional algorithm,
// left-to-right paragraphs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::gdi {

// False for characters that draw as their own glyph one after another, left
// to right (Latin, Greek, Cyrillic, CJK, Hangul syllables, symbols); true for
// those that need shaping or reordering: right-to-left and joining scripts,
// Indic and South-East Asian scripts, combining marks, joiners and
// variation selectors.
bool needs_shaping(char32_t c);

struct TextRun {
    size_t start = 0;  // first character
    size_t length = 0;
    int face = 0;
    bool rtl = false;
    uint32_t script = 0;  // an hb_script_t
    bool shaped = false;  // some character needs shaping, or the run is right to left
};

// The runs of `chars`, each drawn with faces[i] of its characters, left to
// right as they show.
std::vector<TextRun> visual_runs(const std::vector<char32_t>& chars, const std::vector<int>& faces);

}  // namespace orv::gdi
