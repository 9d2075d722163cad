// Shaping a run of text with HarfBuzz: the glyphs a face draws for it and
// where, in whole pixels.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gdi/ft_face.h"
#include "platform/gdi/text_runs.h"

struct hb_font_t;

namespace orv::gdi {

// A HarfBuzz font over one face at the size set on it; freed with
// hb_font_destroy (ShaperFont does that).
struct ShaperFontDeleter {
    void operator()(hb_font_t* font) const;
};
using ShaperFont = std::unique_ptr<hb_font_t, ShaperFontDeleter>;
ShaperFont make_shaper_font(const FtFace& face);

struct ShapedGlyph {
    unsigned glyph = 0;
    int x = 0;       // from the run's left end
    int dy = 0;      // down from the baseline
    size_t char_index = 0;  // the first character it draws
};

// Appends the glyphs of `run` (of `chars`) left to right as they show;
// returns the run's width. `scale` multiplies the face's positions.
int shape_run(hb_font_t* font, double scale, const std::vector<char32_t>& chars, const TextRun& run,
              std::vector<ShapedGlyph>& out);

}  // namespace orv::gdi
