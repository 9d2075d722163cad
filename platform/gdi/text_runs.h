// A line of text cut into runs that one face draws in one direction and one
// script, put in the order they show (the Unicode bidirectional algorithm,
// left-to-right paragraphs). Part of the shaping module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::gdi {

struct TextRun {
    size_t start = 0;  // first character
    size_t length = 0;
    int face = 0;
    bool rtl = false;
    uint32_t script = 0;  // an hb_script_t
    bool shaped = false;  // the run is right to left (the caller adds: or needs shaping)
};

// The runs of `chars`, each drawn with faces[i] of its characters, left to
// right as they show.
std::vector<TextRun> visual_runs(const std::vector<char32_t>& chars, const std::vector<int>& faces);

}  // namespace orv::gdi
