// What the shaping module hands text drawing: a line cut into runs that one
// face draws in one direction and one script, and the glyphs of a run.
#pragma once

#include <cstddef>
#include <cstdint>

struct hb_font_t;
struct FT_FaceRec_;

namespace orv::gdi {

struct TextRun {
    size_t start = 0;  // first character
    size_t length = 0;
    int face = 0;
    bool rtl = false;
    uint32_t script = 0;  // an hb_script_t
    bool shaped = false;  // the run is right to left (the caller adds: or needs shaping)
};

struct ShapedGlyph {
    unsigned glyph = 0;
    int x = 0;              // from the run's left end
    int dy = 0;             // down from the baseline
    size_t char_index = 0;  // the first character it draws
};

}  // namespace orv::gdi
