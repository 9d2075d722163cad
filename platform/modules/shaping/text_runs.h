// A line of text cut into runs, put in the order they show (the Unicode
// bidirectional algorithm, left-to-right paragraphs).
#pragma once

#include <vector>

#include "platform/gdi/shaped_text.h"

namespace orv::gdi {

// The runs of `chars`, each drawn with faces[i] of its characters, left to
// right as they show.
std::vector<TextRun> visual_runs(const std::vector<char32_t>& chars, const std::vector<int>& faces);

}  // namespace orv::gdi
