// Faces found through fontconfig, rendered with FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace orv::gdi {

class Font {
public:
    // The system font: DejaVu Sans Bold sized for the layout metrics
    // (7 x 16 at scale 1, see set_system_metrics).
    static std::shared_ptr<Font> system();
    // Starts making the system font at scale 1 in the background, fontconfig's
    // set-up included (start-up).
    static void prepare_system();
    // A face by name (matched through fontconfig), `height` pixels of cell
    // height, a weight of 100..900 honoured as far as the face allows.
    // A negative height is the em height instead; 0 the system font's height.
    // Fonts are cached: the same arguments give the same font.
    static std::shared_ptr<Font> open(const std::string& face, int height, int weight);

    // The system font's reported average width and height + external
    // leading. Tests fix them; the program derives them from the scale.
    static void set_system_metrics(int ave_char_width, int line_height);
    static void set_scale(int scale);
    static int scale();

    // Keeps the glyphs drawn so far for the next start, which then draws
    // them without rendering them; those drawn later are not kept. Called
    // once the first frame shows.
    static void keep_glyphs_drawn();

    ~Font();
    const TEXTMETRICA& metrics() const { return metrics_; }
    int height() const { return metrics_.tmHeight; }
    int text_width(std::string_view ansi) const;
    // The family fontconfig matched ("Liberation Sans" for "Arial"); empty
    // when no face was found.
    const std::string& face_name() const { return face_name_; }

    // False when no face could be loaded: text then draws blank.
    bool has_face() const;

    // Draws `ansi` (UTF-8; invalid bytes show as U+FFFD) with its cell's
    // top-left at (x, y), clipped to `clip`. With `background`, the cell
    // (text width x font height) is filled first.
    void draw(Surface& s, const Region& clip, int x, int y, std::string_view ansi, uint32_t color,
              const uint32_t* background) const;

    // What draw() puts down, left to right as it shows: characters the
    // font's face lacks are drawn from the installed face that has them;
    // right-to-left runs are reversed; runs that need it are shaped.
    struct DrawnGlyph {
        std::string face;  // family
        unsigned glyph;    // in that face; 0 is its default glyph (.notdef)
        int x;             // pen position from the text's left end
        size_t byte;       // where the first character it draws starts in the text
    };
    std::vector<DrawnGlyph> glyphs(std::string_view ansi) const;

    struct Impl;

private:
    explicit Font(std::unique_ptr<Impl> impl);
    static std::shared_ptr<Font> build(std::unique_ptr<Impl> impl, const TEXTMETRICA& tm);
    static std::shared_ptr<Font> make_system(int scale, int ave_char_width, int line_height);
    std::unique_ptr<Impl> impl_;
    TEXTMETRICA metrics_{};
    std::string face_name_;
};

}  // namespace orv::gdi
