// The shaping module: HarfBuzz and FriBidi in a shared object of their own,
// so that a program that draws only text needing no shaping maps neither
// (nor the GLib HarfBuzz brings). The program opens it at the first line
// that needs it.
#pragma once

#include <vector>

#include "platform/gdi/shaped_text.h"

namespace orv::gdi {

inline constexpr const char* kShapingModule = "orvelline-text.so";

struct ShapingCalls {
    std::vector<TextRun> (*visual_runs)(const std::vector<char32_t>& chars, const std::vector<int>& faces);
    hb_font_t* (*make_font)(FT_FaceRec_* face, int load_flags);
    void (*destroy_font)(hb_font_t* font);
    int (*shape_run)(hb_font_t* font, double scale, const std::vector<char32_t>& chars, const TextRun& run,
                     std::vector<ShapedGlyph>& out);
    bool (*inherits_script)(char32_t c);
};

// The module's calls, linked in (tests) or opened beside the program;
// nullptr when it cannot be opened: text then draws unshaped, left to right.
// Opened by shaping_module.cpp, as the program's other modules are.
const ShapingCalls* shaping_calls();

}  // namespace orv::gdi

// The module's one entry point.
extern "C" const orv::gdi::ShapingCalls* orv_shaping_calls();
