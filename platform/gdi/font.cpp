#include "platform/gdi/font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/face_match.h"
#include "platform/gdi/ft_face.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/utf8.h"

namespace orv::gdi {

namespace {

constexpr int kMaxCellHeight = 1000;
constexpr const char* kSystemFamily = "DejaVu Sans";
constexpr size_t kMaxGlyphs = 4096;   // per font; the cache starts over beyond it
constexpr size_t kMaxOpenFonts = 32;  // cached faces by name, height and weight

struct Glyph {
    int advance = 0;
    int left = 0;  // mask column 0 relative to the pen position
    int top = 0;   // mask row 0 relative to the cell's top
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

// The coverage of a rendered glyph, rows limited to the text cell. A glyph
// rising above the ascent starts at the cell's top.
Glyph render_glyph(const FtFace& face, char32_t c, int cell_height) {
    GlyphBitmap bitmap = face.render(c);
    Glyph g;
    g.advance = bitmap.box.advance;
    g.top = std::max(0, face.ascent() - bitmap.box.top);
    g.rows = std::clamp(cell_height - g.top, 0, bitmap.box.rows);
    if (bitmap.coverage.empty() || g.rows == 0)
        return g;
    g.left = bitmap.box.left;
    g.width = bitmap.box.width;
    bitmap.coverage.resize(size_t(g.width) * size_t(g.rows));
    g.coverage = std::move(bitmap.coverage);
    return g;
}

int advance_of(const FtFace& face, char32_t c) {
    const auto box = face.box(c);
    return box ? box->advance : 0;
}

double average_lowercase_width(const FtFace& face) {
    int total = 0;
    for (char32_t c = U'a'; c <= U'z'; ++c)
        total += advance_of(face, c);
    return total / 26.0;
}

int max_ascii_width(const FtFace& face) {
    int widest = 0;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        widest = std::max(widest, advance_of(face, c));
    return widest;
}

// Ascent plus the deepest descent of the printable ASCII glyphs: some reach
// below the face's nominal descent ('_' and '|' in DejaVu Sans Bold).
int rendered_height(const FtFace& face) {
    int descent = -face.descent();
    for (char32_t c = 0x20; c < 0x7F; ++c)
        if (const auto box = face.box(c))
            descent = std::max(descent, box->rows - box->top);
    return std::max(face.height(), face.ascent() + descent);
}

// The pixel size at which the face's design height fills `cell_height` and,
// when `max_average` > 0, its average lowercase advance reaches it: the
// search below then starts next to its answer.
int estimate_size(const FtFace& face, int cell_height, double max_average) {
    const double em = face.units_per_em();
    double size = face.design_height() > 0 ? cell_height * em / face.design_height() : cell_height;
    if (max_average > 0) {
        double total = 0;
        for (char32_t c = U'a'; c <= U'z'; ++c)
            total += face.design_advance(c).value_or(0);
        if (total > 0)
            size = std::min(size, max_average * em / (total / 26.0));
    }
    return std::clamp(int(size), 1, cell_height);
}

bool fits(FtFace& face, int size, int cell_height, double max_average) {
    return face.set_pixel_size(size) && (max_average <= 0 || average_lowercase_width(face) <= max_average) &&
           rendered_height(face) <= cell_height;
}

// Sets the largest pixel size whose cell fits `cell_height` and, when
// `max_average` > 0, whose average lowercase width does not exceed it; 1
// when none does. Both grow with the size, so the search walks from the
// estimate up or down to the first change.
int fit_size(FtFace& face, int cell_height, double max_average) {
    int size = estimate_size(face, cell_height, max_average);
    if (fits(face, size, cell_height, max_average)) {
        while (size < cell_height && fits(face, size + 1, cell_height, max_average))
            ++size;
    } else {
        while (size > 1 && !fits(face, --size, cell_height, max_average)) {
        }
    }
    face.set_pixel_size(size);
    return size;
}

std::unique_ptr<FtFace> open_face(const std::optional<FaceFile>& face) {
    return face ? FtFace::open(face->path, face->index) : nullptr;
}

TEXTMETRICA measure(const FtFace* face, int em, int weight, int fallback_height) {
    TEXTMETRICA tm{};
    tm.tmWeight = weight;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96 * Font::scale();
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    if (!face) {
        tm.tmHeight = tm.tmAscent = fallback_height;
        tm.tmAveCharWidth = tm.tmMaxCharWidth = std::max(1, fallback_height / 2);
        return tm;
    }
    tm.tmHeight = rendered_height(*face);
    tm.tmAscent = face->ascent();
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = std::max(0L, tm.tmHeight - em);
    tm.tmExternalLeading = std::max(0L, face->line_skip() - tm.tmHeight);
    tm.tmAveCharWidth = std::lround(average_lowercase_width(*face));
    tm.tmMaxCharWidth = max_ascii_width(*face);
    return tm;
}

struct SystemSettings {
    int scale = 1;
    int ave_char_width = 7;
    int line_height = 16;
    std::shared_ptr<Font> font;
};

SystemSettings& system_settings() {
    static SystemSettings settings;
    return settings;
}

}  // namespace

struct Font::Impl {
    std::unique_ptr<FtFace> face;  // none when no face could be loaded: text then draws blank
    int cell_height = 0;
    int blank_advance = 0;
    mutable std::unordered_map<char32_t, Glyph> glyphs;

    const Glyph& glyph(char32_t c) const {
        auto it = glyphs.find(c);
        if (it != glyphs.end())
            return it->second;
        if (glyphs.size() >= kMaxGlyphs)
            glyphs.clear();
        Glyph g = face ? render_glyph(*face, c, cell_height) : Glyph{blank_advance, 0, 0, 0, 0, {}};
        return glyphs.emplace(c, std::move(g)).first->second;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::build(std::unique_ptr<Impl> impl, const TEXTMETRICA& tm) {
    impl->cell_height = int(tm.tmHeight);
    impl->blank_advance = int(tm.tmAveCharWidth);
    std::shared_ptr<Font> font(new Font(std::move(impl)));
    font->metrics_ = tm;
    return font;
}

std::shared_ptr<Font> Font::system() {
    SystemSettings& settings = system_settings();
    if (settings.font)
        return settings.font;
    auto face = match_face(kSystemFamily, FW_BOLD);
    auto impl = std::make_unique<Impl>();
    impl->face = open_face(face);
    if (!impl->face)
        impl->face = open_face(face = match_face("sans-serif", FW_BOLD));
    int size = settings.line_height;
    if (impl->face)
        size = fit_size(*impl->face, settings.line_height, settings.ave_char_width);
    TEXTMETRICA tm = measure(impl->face.get(), size, FW_BOLD, settings.line_height);
    // The layout metrics are reported exactly; the face fits inside them.
    tm.tmHeight = std::min<LONG>(tm.tmHeight, settings.line_height);
    tm.tmDescent = std::max<LONG>(0, tm.tmHeight - tm.tmAscent);
    tm.tmExternalLeading = settings.line_height - tm.tmHeight;
    tm.tmAveCharWidth = settings.ave_char_width;
    tm.tmMaxCharWidth = std::max(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    settings.font = build(std::move(impl), tm);
    if (face)
        settings.font->face_name_ = face->family;
    return settings.font;
}

std::shared_ptr<Font> Font::open(const std::string& face, int height, int weight) {
    using Key = std::tuple<std::string, int, int>;
    static std::map<Key, std::shared_ptr<Font>> cache;
    if (height == 0)
        height = system()->height();
    height = std::clamp(height, -kMaxCellHeight, kMaxCellHeight);
    weight = weight <= 0 ? FW_NORMAL : std::clamp(weight, FW_THIN, FW_HEAVY);
    const Key key{face, height, weight};
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    const auto file = match_face(face, weight);
    auto impl = std::make_unique<Impl>();
    impl->face = open_face(file);
    int em = std::abs(height);
    if (impl->face && height > 0)
        em = fit_size(*impl->face, height, 0);
    else if (impl->face)
        impl->face->set_pixel_size(em);
    const TEXTMETRICA tm = measure(impl->face.get(), em, file ? file->weight : weight, std::abs(height));
    auto font = build(std::move(impl), tm);
    if (file)
        font->face_name_ = file->family;
    if (cache.size() >= kMaxOpenFonts)
        cache.clear();
    cache.emplace(key, font);
    return font;
}

void Font::prepare_system() { prepare_face(kSystemFamily, FW_BOLD); }

void Font::set_system_metrics(int ave_char_width, int line_height) {
    SystemSettings& settings = system_settings();
    settings.ave_char_width = std::clamp(ave_char_width, 1, kMaxCellHeight);
    settings.line_height = std::clamp(line_height, 1, kMaxCellHeight);
    settings.font.reset();
}

void Font::set_scale(int scale) {
    SystemSettings& settings = system_settings();
    settings.scale = std::clamp(scale, 1, 16);
    set_system_metrics(7 * settings.scale, 16 * settings.scale);
}

int Font::scale() { return system_settings().scale; }

int Font::text_width(std::string_view ansi) const {
    long width = 0;
    for (size_t pos = 0; pos < ansi.size() && width < INT_MAX;)
        width += impl_->glyph(next_char(ansi, pos)).advance;
    return int(std::min<long>(width, INT_MAX));
}

void Font::draw(Surface& s, const Region& clip, int x, int y, std::string_view ansi, uint32_t color,
                const uint32_t* background) const {
    if (background) {
        const RECT cell{x, y, LONG(x) + text_width(ansi), LONG(y) + height()};
        fill_rect(s, clip, cell, *background);
    }
    // Only glyphs that can reach the visible part are looked at.
    const RECT visible = rect_intersect(clip.bounds(), {0, 0, s.width(), s.height()});
    long pen = x;
    for (size_t pos = 0; pos < ansi.size() && pen < visible.right;) {
        const Glyph& g = impl_->glyph(next_char(ansi, pos));
        if (!g.coverage.empty() && pen + g.left + g.width > visible.left)
            blend_mask(s, clip, int(pen + g.left), y + g.top, g.coverage.data(), g.width, g.rows, color);
        pen += g.advance;
    }
}

}  // namespace orv::gdi
