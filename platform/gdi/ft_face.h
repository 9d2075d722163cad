// One FreeType face at one pixel size: metrics in whole pixels and glyph
// coverage rendered with normal hinting.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace orv::gdi {

// A glyph's bitmap box relative to the pen on the baseline (y up) and its
// advance, all in pixels.
struct GlyphBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int advance = 0;
};

struct GlyphBitmap {
    GlyphBox box;
    std::vector<uint8_t> coverage;  // box.width x box.rows, 0..255
    std::vector<uint32_t> color;    // instead, for a colour glyph: premultiplied 0xAARRGGBB
};

class FtFace {
public:
    // Nothing when the file is missing or holds no face FreeType reads that
    // is scalable or has colour bitmaps (which are scaled to the size set).
    static std::unique_ptr<FtFace> open(const std::string& path, int index);
    ~FtFace();
    FtFace(const FtFace&) = delete;
    FtFace& operator=(const FtFace&) = delete;

    bool set_pixel_size(int size);
    // Line metrics at the current size, rounded up to whole pixels.
    int ascent() const;
    int descent() const;  // negative below the baseline
    int height() const;   // ascent to descent
    int line_skip() const;

    // Sizes in the face's design units, whatever the pixel size.
    int units_per_em() const;
    int design_height() const;  // ascender to descender
    std::optional<int> design_advance(char32_t c) const;

    // The glyph of a character; 0 (the default glyph) when the face lacks it.
    unsigned glyph_index(char32_t c) const;

    // Nothing when the face cannot load the glyph (a missing character is
    // the face's own default glyph).
    std::optional<GlyphBox> box(char32_t c) const { return box_of(glyph_index(c)); }
    std::optional<GlyphBox> box_of(unsigned glyph) const;
    // No coverage when the glyph has no pixels or cannot be rendered.
    GlyphBitmap render(char32_t c) const { return render_of(glyph_index(c)); }
    GlyphBitmap render_of(unsigned glyph) const;

    // The FreeType face and the flags its glyphs load with, for shaping;
    // its size is the one set.
    FT_FaceRec_* handle() const { return face_; }
    int load_flags() const;
    // Pixels drawn per pixel of the face's own size: below 1 for a colour
    // bitmap face drawn smaller than its bitmaps, else 1.
    double bitmap_scale() const { return bitmap_scale_; }

    // The file and face it was opened from, and the pixel size last set.
    const std::string& path() const { return path_; }
    int index() const { return index_; }
    int pixel_size() const { return pixel_size_; }
    // True when its glyphs are outlines rendered to coverage.
    bool outlines() const;

private:
    FtFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face, std::string path, int index);
    bool select_bitmap_size(int size);

    std::shared_ptr<FT_LibraryRec_> library_;  // outlives the face
    FT_FaceRec_* face_;
    double bitmap_scale_ = 1;
    std::string path_;
    int index_ = 0;
    int pixel_size_ = 0;
};

}  // namespace orv::gdi
