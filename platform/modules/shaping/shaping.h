// Owns: the shaping module: HarfBuzz shaping and FriBidi runs behind the calls gdi's shaping_module.h names.
// May include: platform/gdi
//
// Shaping a run of text with HarfBuzz: the glyphs a face draws for it and
// where, in whole pixels.
#pragma once

#include <vector>

#include "platform/gdi/shaped_text.h"

namespace orv::gdi {

// A HarfBuzz font over a FreeType face at the size set on it, its glyphs
// loaded with `load_flags`.
hb_font_t* make_shaper_font(FT_FaceRec_* face, int load_flags);
void destroy_shaper_font(hb_font_t* font);

// Appends the glyphs of `run` (of `chars`) left to right as they show;
// returns the run's width. `scale` multiplies the face's positions.
int shape_run(hb_font_t* font, double scale, const std::vector<char32_t>& chars, const TextRun& run,
              std::vector<ShapedGlyph>& out);

// A combining mark, joiner or variation selector: it takes the script of
// the character before it.
bool inherits_script(char32_t c);

}  // namespace orv::gdi
