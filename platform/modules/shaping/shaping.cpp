/*
 * Turns one run of a line into glyphs placed in whole pixels. A font from make_shaper_font goes to
 * shape_run, which can use it for many runs until destroy_shaper_font releases it. HarfBuzz works
 * in the face's own units, and scaling and rounding happen only as results are written out.
 */
#include "platform/modules/shaping/shaping.h"

#include <hb-ft.h>
#include <hb.h>

#include <cmath>

namespace orv::gdi {

namespace {

// Positions come in 64ths of a pixel: 96 at scale 1.5 is 2.25, rounded to 2.
int pixels(hb_position_t v, double scale) { return int(std::lround(v * scale / 64.0)); }

}  // namespace

hb_font_t* make_shaper_font(FT_FaceRec_* face, int load_flags) {
    // The font holds its own reference to the face until it is destroyed.
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(font, load_flags);
    return font;
}

void destroy_shaper_font(hb_font_t* font) { hb_font_destroy(font); }

int shape_run(hb_font_t* font, double scale, const std::vector<char32_t>& chars, const TextRun& run,
              std::vector<ShapedGlyph>& out) {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole line is the context, so that joining sees across runs.
    hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(chars.data()), int(chars.size()),
                             unsigned(run.start), int(run.length));
    hb_buffer_set_direction(buffer, run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_t(run.script));
    hb_buffer_set_language(buffer, hb_language_get_default());
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    hb_position_t pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        // The pen stays unrounded, so errors do not add up: two advances of 96 at scale 1 end at
        // 3, not 4. HarfBuzz's y grows upwards, hence the minus.
        out.push_back(ShapedGlyph{info[i].codepoint, pixels(pen + pos[i].x_offset, scale), -pixels(pos[i].y_offset, scale),
                                  size_t(info[i].cluster)});
        pen += pos[i].x_advance;
    }
    hb_buffer_destroy(buffer);
    return pixels(pen, scale);
}

bool inherits_script(char32_t c) {
    return hb_unicode_script(hb_unicode_funcs_get_default(), c) == HB_SCRIPT_INHERITED;
}

}  // namespace orv::gdi
