/*
 * Opens a font file with FreeType and turns characters into metrics, boxes and bitmaps in whole
 * pixels. A size has to be set before pixel metrics or glyphs are asked for. Each glyph passes
 * through the face's single slot: box_of loads it there and render_of renders it in place, so even
 * these const methods change shared state, and two threads must not use one face at once. A face
 * with bitmaps alone uses one of its fixed sizes, and bitmap_scale_ shrinks the results toward the
 * size asked for.
 */
#include "platform/gdi/ft_face.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform/gdi/color_bitmap.h"

namespace orv::gdi {

namespace {

// The process's FreeType instance, made on first use; faces keep it alive.
// The pointer to it is never destroyed: a thread making a font may still
// ask for it while the program exits.
std::shared_ptr<FT_LibraryRec_> library() {
    // Runs once; if FT_Init_FreeType fails the empty pointer stays, and each later open() returns
    // nothing.
    static const auto* const instance = new std::shared_ptr<FT_LibraryRec_>([] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            return std::shared_ptr<FT_LibraryRec_>();
        return std::shared_ptr<FT_LibraryRec_>(lib, [](FT_Library l) { FT_Done_FreeType(l); });
    }());
    return *instance;
}

// 26.6 fixed point to pixels, rounded toward positive infinity: 65 becomes 128 and gives 2, while
// -65 becomes -64 and gives -1.
int ceil_px(FT_Pos v) { return int((v + 63) & -64) / 64; }

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

bool has_color_bitmaps(FT_Face face) { return FT_HAS_COLOR(face) && FT_HAS_FIXED_SIZES(face); }

FT_Int32 flags_for(FT_Face face) { return has_color_bitmaps(face) ? kLoadFlags | FT_LOAD_COLOR : kLoadFlags; }

int scaled(int v, double scale) { return int(std::lround(v * scale)); }

uint8_t coverage_at(const FT_Bitmap& b, unsigned x, unsigned y) {
    const unsigned char* row = b.buffer + size_t(y) * size_t(b.pitch);
    // One bit per pixel, leftmost in the high bit: x = 10 tests 0x20 in byte 1.
    if (b.pixel_mode == FT_PIXEL_MODE_MONO)
        return (row[x / 8] & (0x80 >> (x % 8))) ? 0xFF : 0;
    return row[x];
}

}  // namespace

std::unique_ptr<FtFace> FtFace::open(const std::string& path, int index) {
    auto lib = library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib.get(), path.c_str(), index, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face) && !has_color_bitmaps(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FtFace>(new FtFace(std::move(lib), face, path, index));
}

FtFace::FtFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face, std::string path, int index)
    : library_(std::move(library)), face_(face), path_(std::move(path)), index_(index) {}

// The body runs before library_ is released, so the face is closed while its library still exists.
FtFace::~FtFace() { FT_Done_Face(face_); }

bool FtFace::set_pixel_size(int size) {
    pixel_size_ = size;
    if (FT_IS_SCALABLE(face_)) return FT_Set_Pixel_Sizes(face_, 0, FT_UInt(size)) == 0;
    return select_bitmap_size(size);
}

bool FtFace::outlines() const { return FT_IS_SCALABLE(face_) && !has_color_bitmaps(face_); }

// The smallest bitmap size at least `size` pixels high, else the largest.
bool FtFace::select_bitmap_size(int size) {
    int best = -1;
    for (int i = 0; i < face_->num_fixed_sizes; ++i) {
        const int ppem = ceil_px(face_->available_sizes[i].y_ppem);
        const int best_ppem = best < 0 ? 0 : ceil_px(face_->available_sizes[best].y_ppem);
        // While the best is too small, any larger one wins; after that, only a smaller one that
        // still reaches `size`. With 20, 40 and 109 for a size of 32, it takes 20, then 40, and
        // passes over 109.
        if (best < 0 || (best_ppem < size ? ppem > best_ppem : ppem >= size && ppem < best_ppem)) best = i;
    }
    if (best < 0 || size <= 0 || FT_Select_Size(face_, best) != 0) return false;
    // 32 over a bitmap size of 40 gives 0.8; the cap at 1 keeps small bitmaps from being enlarged.
    bitmap_scale_ = std::min(1.0, double(size) / ceil_px(face_->available_sizes[best].y_ppem));
    return true;
}

int FtFace::ascent() const {
    return scaled(ceil_px(FT_MulFix(face_->ascender, face_->size->metrics.y_scale)), bitmap_scale_);
}

int FtFace::descent() const {
    return scaled(ceil_px(FT_MulFix(face_->descender, face_->size->metrics.y_scale)), bitmap_scale_);
}

int FtFace::height() const {
    // Rounded once over the whole span, so it can differ from ascent() - descent(): at scale 1,
    // 10.2 and -2.9 pixels round to 11 and -2, which are 13 apart, but the height is 14.
    return scaled(ceil_px(FT_MulFix(face_->ascender - face_->descender, face_->size->metrics.y_scale)),
                  bitmap_scale_);
}

int FtFace::line_skip() const {
    return scaled(ceil_px(FT_MulFix(face_->height, face_->size->metrics.y_scale)), bitmap_scale_);
}

int FtFace::units_per_em() const { return face_->units_per_EM; }

int FtFace::design_height() const { return face_->ascender - face_->descender; }

std::optional<int> FtFace::design_advance(char32_t c) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face_, FT_Get_Char_Index(face_, FT_ULong(c)), FT_LOAD_NO_SCALE, &advance) != 0)
        return std::nullopt;
    return int(advance);
}

int FtFace::load_flags() const { return flags_for(face_); }

unsigned FtFace::glyph_index(char32_t c) const { return FT_Get_Char_Index(face_, FT_ULong(c)); }

std::optional<GlyphBox> FtFace::box_of(unsigned glyph) const {
    if (FT_Load_Glyph(face_, glyph, flags_for(face_)) != 0)
        return std::nullopt;
    // FreeType presets the box the glyph will render to.
    const FT_GlyphSlot slot = face_->glyph;
    GlyphBox box{slot->bitmap_left, slot->bitmap_top, int(slot->bitmap.width), int(slot->bitmap.rows),
                 ceil_px(slot->metrics.horiAdvance)};
    // Width and rows stay at least 1, as a thin bitmap could otherwise round away: 1 x 0.3 gives
    // 0.
    if (bitmap_scale_ != 1)
        box = {scaled(box.left, bitmap_scale_), scaled(box.top, bitmap_scale_),
               std::max(1, scaled(box.width, bitmap_scale_)), std::max(1, scaled(box.rows, bitmap_scale_)),
               scaled(box.advance, bitmap_scale_)};
    return box;
}

GlyphBitmap FtFace::render_of(unsigned glyph) const {
    GlyphBitmap out;
    const auto loaded = box_of(glyph);
    if (!loaded)
        return out;
    // Set before the returns below, so a glyph with no pixels, such as a space, still moves the
    // pen.
    out.box.advance = loaded->advance;
    const FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return out;
    const FT_Bitmap& b = slot->bitmap;
    const bool readable =
        b.pixel_mode == FT_PIXEL_MODE_GRAY || b.pixel_mode == FT_PIXEL_MODE_MONO || b.pixel_mode == FT_PIXEL_MODE_BGRA;
    // A negative pitch means rows stored bottom up, which the row offset in coverage_at does not
    // handle.
    if (!readable || b.pitch < 0 || b.width == 0 || b.rows == 0)
        return out;
    if (b.pixel_mode == FT_PIXEL_MODE_BGRA) {
        out.box = *loaded;
        out.color = scale_bgra(b.buffer, b.pitch, int(b.width), int(b.rows), loaded->width, loaded->rows);
        return out;
    }
    out.box = {slot->bitmap_left, slot->bitmap_top, int(b.width), int(b.rows), loaded->advance};
    out.coverage.resize(size_t(b.width) * size_t(b.rows));
    for (unsigned y = 0; y < b.rows; ++y)
        for (unsigned x = 0; x < b.width; ++x)
            out.coverage[size_t(y) * b.width + x] = coverage_at(b, x, y);
    return out;
}

}  // namespace orv::gdi
