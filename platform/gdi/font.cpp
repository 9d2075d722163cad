#include "platform/gdi/font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/face_match.h"
#include "platform/gdi/face_memo.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/ft_face.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/shaping_module.h"
#include "platform/gdi/shaping_need.h"
#include "platform/gdi/utf8.h"

namespace orv::gdi {

namespace {

constexpr int kMaxCellHeight = 1000;
constexpr const char* kSystemFamily = "DejaVu Sans";
constexpr size_t kMaxGlyphs = 1 << 15;  // per font, of each kind; the cache starts over beyond it
constexpr size_t kMaxOpenFonts = 32;    // cached faces by name, height and weight

struct Glyph {
    int advance = 0;
    int left = 0;  // mask column 0 relative to the pen position
    int top = 0;   // mask row 0 relative to the cell's top
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
    std::vector<uint32_t> color;  // instead of coverage for a colour glyph
};

// A glyph's bitmap as kept from an earlier start.
std::optional<GlyphBitmap> kept_bitmap(const FtFace& face, unsigned index) {
    return face.outlines() ? face_memo().glyph(face, index) : std::nullopt;
}

// A glyph's bitmap: as kept, or rendered now.
GlyphBitmap bitmap_of(const FtFace& face, unsigned index) {
    if (auto kept = kept_bitmap(face, index))
        return std::move(*kept);
    GlyphBitmap bitmap = face.render_of(index);
    if (face.outlines())
        face_memo().note_glyph(face, index, bitmap);
    return bitmap;
}

// The coverage (or colours) of a rendered glyph, rows limited to the text
// cell whose baseline is `baseline` pixels down. A glyph rising above it
// starts at the cell's top.
Glyph placed(GlyphBitmap bitmap, int baseline, int cell_height) {
    Glyph g;
    g.advance = bitmap.box.advance;
    g.top = std::max(0, baseline - bitmap.box.top);
    g.rows = std::clamp(cell_height - g.top, 0, bitmap.box.rows);
    if ((bitmap.coverage.empty() && bitmap.color.empty()) || g.rows == 0)
        return g;
    g.left = bitmap.box.left;
    g.width = bitmap.box.width;
    const size_t pixels = size_t(g.width) * size_t(g.rows);
    if (!bitmap.color.empty()) {
        bitmap.color.resize(pixels);
        g.color = std::move(bitmap.color);
    } else {
        bitmap.coverage.resize(pixels);
        g.coverage = std::move(bitmap.coverage);
    }
    return g;
}

Glyph render_glyph(const FtFace& face, unsigned index, int baseline, int cell_height) {
    return placed(bitmap_of(face, index), baseline, cell_height);
}

// A character drawn as its own glyph: which face draws it, and its glyph
// there, its advance known at once and its pixels once drawn.
struct CharGlyph {
    int face = 0;
    unsigned index = 0;
    bool rendered = false;
    Glyph glyph;
};

// A glyph as the text lays out: its character's own, or one of a shaped run.
struct Placed {
    CharGlyph* by_char = nullptr;
    int face = 0;
    unsigned index = 0;
    long x = 0;  // pen position from the text's left end
    int dy = 0;  // down from the baseline
    size_t byte = 0;
};

// True when every character of `text` draws as its own glyph, left to right.
bool plain(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80)
            ++pos;
        else if (needs_shaping(next_char(text, pos)))
            return false;
    }
    return true;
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

// The face's measures at the pixel size set.
SizedFace measured(const FtFace& face, int size) {
    return {size, rendered_height(face), face.ascent(), face.line_skip(),
            int(std::lround(average_lowercase_width(face))), max_ascii_width(face)};
}

// Sets the face to the pixel size that fits `height` (see fit_size; a
// negative height is the em height itself) and gives its measures there: as
// kept from an earlier start when the face was fitted the same way then.
SizedFace fitted(FtFace& face, const FaceFile& file, int height, int max_average) {
    FaceMemo& memo = face_memo();
    if (const auto known = memo.size(file, height, max_average); known && face.set_pixel_size(known->pixel_size))
        return *known;
    int size = -height;
    if (height > 0)
        size = fit_size(face, height, max_average);
    else
        face.set_pixel_size(size);
    const SizedFace sized = measured(face, size);
    memo.keep_size(file, height, max_average, sized);
    return sized;
}

TEXTMETRICA measure(const std::optional<SizedFace>& face, int weight, int fallback_height, int scale) {
    TEXTMETRICA tm{};
    tm.tmWeight = weight;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96 * scale;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    if (!face) {
        tm.tmHeight = tm.tmAscent = fallback_height;
        tm.tmAveCharWidth = tm.tmMaxCharWidth = std::max(1, fallback_height / 2);
        return tm;
    }
    tm.tmHeight = face->height;
    tm.tmAscent = face->ascent;
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = std::max(0L, tm.tmHeight - face->pixel_size);
    tm.tmExternalLeading = std::max(0L, face->line_skip - tm.tmHeight);
    tm.tmAveCharWidth = face->average_width;
    tm.tmMaxCharWidth = face->max_width;
    return tm;
}

struct SystemMetrics {
    int scale = 1;
    int ave_char_width = 7;
    int line_height = 16;
    bool operator==(const SystemMetrics&) const = default;
};

SystemMetrics metrics_at(int scale) { return {scale, 7 * scale, 16 * scale}; }

struct SystemSettings {
    SystemMetrics metrics;
    std::shared_ptr<Font> font;
};

SystemSettings& system_settings() {
    static SystemSettings settings;
    return settings;
}

// The system font at scale 1, made on a thread of its own while the display
// starts; the first Font::system() at those metrics takes it. Until it is
// joined, the thread alone touches fontconfig and FreeType.
struct EarlySystemFont {
    std::thread thread;
    std::shared_ptr<Font> font;
    SystemMetrics made_for = metrics_at(1);
    ~EarlySystemFont() { finish(); }
    void finish() {
        if (thread.joinable()) thread.join();
    }
};

EarlySystemFont& early_system_font() {
    static EarlySystemFont early;
    return early;
}

}  // namespace

struct Font::Impl {
    Impl(std::string family, int weight) : faces(std::move(family), weight) {}

    mutable FontFaces faces;  // none when no face could be loaded: text then draws blank
    int cell_height = 0;
    int baseline = 0;
    int blank_advance = 0;
    mutable std::unordered_map<char32_t, CharGlyph> chars;
    mutable std::vector<std::unordered_map<unsigned, Glyph>> shaped;  // per face

    // With `render`, a character met for the first time is rendered at
    // once, its glyph loaded once for its advance and its pixels; one whose
    // glyph was kept at an earlier start takes it from there.
    CharGlyph& char_glyph(char32_t c, bool render = false) const {
        auto it = chars.find(c);
        if (it != chars.end())
            return it->second;
        if (chars.size() >= kMaxGlyphs)
            chars.clear();
        CharGlyph g;
        if (!faces.primary()) {
            g.rendered = true;
            g.glyph.advance = blank_advance;
        } else {
            g.face = faces.face_for(c);
            const FtFace& face = faces.face(g.face);
            g.index = face.glyph_index(c);
            if (auto kept = kept_bitmap(face, g.index)) {
                g.glyph = placed(std::move(*kept), baseline, cell_height);
                g.rendered = true;
            } else if (render) {
                g.glyph = render_glyph(face, g.index, baseline, cell_height);
                g.rendered = true;
            } else {
                const auto box = face.box_of(g.index);
                g.glyph.advance = box ? box->advance : 0;
            }
        }
        return chars.emplace(c, std::move(g)).first->second;
    }

    const Glyph& bitmap(CharGlyph& g) const {
        if (!g.rendered) {
            g.glyph = render_glyph(faces.face(g.face), g.index, baseline, cell_height);
            g.rendered = true;
        }
        return g.glyph;
    }

    const Glyph& shaped_bitmap(int face, unsigned index) const {
        if (shaped.size() <= size_t(face))
            shaped.resize(size_t(face) + 1);
        auto& cache = shaped[size_t(face)];
        auto it = cache.find(index);
        if (it != cache.end())
            return it->second;
        if (cache.size() >= kMaxGlyphs)
            cache.clear();
        return cache.emplace(index, render_glyph(faces.face(face), index, baseline, cell_height)).first->second;
    }

    // True when `text` lays out character by character.
    bool simple(std::string_view text) const { return !faces.primary() || plain(text) || !shaping_calls(); }

    // Calls `each` with every glyph of `text`, left to right as they show,
    // until it returns false; returns the text's width. `render` when each
    // glyph is to be drawn.
    template <typename Each>
    long lay_out(std::string_view text, bool simple, bool render, Each each) const {
        return simple ? lay_out_plain(text, render, each) : lay_out_shaped(text, each);
    }

    // The text's width, in one pass while it needs no shaping; `render`
    // when the text is about to be drawn.
    long width(std::string_view text, bool render = false) const {
        long pen = 0;
        for (size_t pos = 0; pos < text.size() && pen < INT_MAX;) {
            const char32_t c = next_char(text, pos);
            if (c >= 0x80 && needs_shaping(c) && !simple(text))
                return shaped_width(text);
            pen += char_glyph(c, render).glyph.advance;
        }
        return pen;
    }

    __attribute__((noinline)) long shaped_width(std::string_view text) const {
        return lay_out_shaped(text, [](const Placed& p) { return p.x < INT_MAX; });
    }

    template <typename Each>
    long lay_out_plain(std::string_view text, bool render, Each& each) const {
        long pen = 0;
        for (size_t pos = 0; pos < text.size();) {
            const size_t at = pos;
            CharGlyph& g = char_glyph(next_char(text, pos), render);
            if (!each(Placed{&g, g.face, g.index, pen, 0, at}))
                break;
            pen += g.glyph.advance;
        }
        return pen;
    }

    // The face of cs[i], given those of the characters before it: a mark,
    // selector or joiner stays with the character it follows, as does the
    // next emoji of a joined sequence, so that one face shapes the cluster;
    // a character followed by the emoji selector takes a colour face.
    int face_in_sequence(const std::vector<char32_t>& cs, const std::vector<int>& face_of, size_t i,
                         const ShapingCalls& shaping) const {
        const char32_t c = cs[i];
        if (i > 0) {
            const int last = face_of[i - 1];
            if (joins_previous(c) || (shaping.inherits_script(c) && faces.covers(last, c)))
                return last;
            if (cs[i - 1] == kZeroWidthJoiner && faces.covers(last, c))
                return last;
        }
        if (i + 1 < cs.size() && cs[i + 1] == kEmojiPresentation)
            return faces.primary() ? faces.emoji_face_for(c) : 0;
        return char_glyph(c).face;
    }

    // Lines with right-to-left text or characters that need shaping: runs
    // by face, direction and script in the order they show, each drawn
    // character by character when it can be, else shaped.
    template <typename Each>
    long lay_out_shaped(std::string_view text, Each each) const {
        std::vector<char32_t> cs;
        std::vector<size_t> bytes;
        for (size_t pos = 0; pos < text.size();) {
            bytes.push_back(pos);
            cs.push_back(next_char(text, pos));
        }
        const ShapingCalls& shaping = *shaping_calls();
        std::vector<int> face_of(cs.size());
        for (size_t i = 0; i < cs.size(); ++i)
            face_of[i] = face_in_sequence(cs, face_of, i, shaping);
        long pen = 0;
        std::vector<ShapedGlyph> glyphs;
        for (const TextRun& run : shaping.visual_runs(cs, face_of)) {
            const auto first = cs.begin() + long(run.start);
            if (!run.shaped && std::none_of(first, first + long(run.length), needs_shaping)) {
                for (size_t i = run.start; i < run.start + run.length; ++i) {
                    CharGlyph& g = char_glyph(cs[i]);
                    if (!each(Placed{&g, g.face, g.index, pen, 0, bytes[i]}))
                        return pen;
                    pen += g.glyph.advance;
                }
                continue;
            }
            glyphs.clear();
            const double scale = faces.face(run.face).bitmap_scale();
            const int width = shaping.shape_run(faces.shaper(run.face), scale, cs, run, glyphs);
            for (const ShapedGlyph& g : glyphs)
                if (!each(Placed{nullptr, run.face, g.glyph, pen + g.x, g.dy, bytes[g.char_index]}))
                    return pen;
            pen += width;
        }
        return pen;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::build(std::unique_ptr<Impl> impl, const TEXTMETRICA& tm) {
    impl->cell_height = int(tm.tmHeight);
    impl->baseline = int(tm.tmAscent);
    impl->blank_advance = int(tm.tmAveCharWidth);
    std::shared_ptr<Font> font(new Font(std::move(impl)));
    font->metrics_ = tm;
    return font;
}

std::shared_ptr<Font> Font::make_system(int scale, int ave_char_width, int line_height) {
    auto face = match_face(kSystemFamily, FW_BOLD);
    auto impl = std::make_unique<Impl>(kSystemFamily, FW_BOLD);
    auto ft = open_face(face);
    if (!ft)
        ft = open_face(face = match_face("sans-serif", FW_BOLD));
    std::optional<SizedFace> sized;
    if (ft)
        sized = fitted(*ft, *face, line_height, ave_char_width);
    TEXTMETRICA tm = measure(sized, FW_BOLD, line_height, scale);
    impl->faces.set_primary(std::move(ft), face ? face->family : "");
    impl->faces.set_pixel_size(sized ? sized->pixel_size : line_height);
    // The layout metrics are reported exactly; the face fits inside them.
    tm.tmHeight = std::min<LONG>(tm.tmHeight, line_height);
    tm.tmDescent = std::max<LONG>(0, tm.tmHeight - tm.tmAscent);
    tm.tmExternalLeading = line_height - tm.tmHeight;
    tm.tmAveCharWidth = ave_char_width;
    tm.tmMaxCharWidth = std::max(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    auto font = build(std::move(impl), tm);
    if (face)
        font->face_name_ = face->family;
    return font;
}

std::shared_ptr<Font> Font::system() {
    SystemSettings& settings = system_settings();
    if (settings.font)
        return settings.font;
    EarlySystemFont& early = early_system_font();
    early.finish();
    if (early.font && early.made_for == settings.metrics)
        settings.font = std::move(early.font);
    else
        settings.font = make_system(settings.metrics.scale, settings.metrics.ave_char_width,
                                    settings.metrics.line_height);
    return settings.font;
}

std::shared_ptr<Font> Font::open(const std::string& face, int height, int weight) {
    using Key = std::tuple<std::string, int, int>;
    static std::map<Key, std::shared_ptr<Font>> cache;
    early_system_font().finish();
    if (height == 0)
        height = system()->height();
    height = std::clamp(height, -kMaxCellHeight, kMaxCellHeight);
    weight = weight <= 0 ? FW_NORMAL : std::clamp(weight, FW_THIN, FW_HEAVY);
    const Key key{face, height, weight};
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    const auto file = match_face(face, weight);
    auto impl = std::make_unique<Impl>(face, weight);
    auto ft = open_face(file);
    std::optional<SizedFace> sized;
    if (ft)
        sized = fitted(*ft, *file, height, 0);
    const TEXTMETRICA tm = measure(sized, file ? file->weight : weight, std::abs(height), scale());
    impl->faces.set_primary(std::move(ft), file ? file->family : "");
    impl->faces.set_pixel_size(sized ? sized->pixel_size : std::abs(height));
    auto font = build(std::move(impl), tm);
    if (file)
        font->face_name_ = file->family;
    if (cache.size() >= kMaxOpenFonts)
        cache.clear();
    cache.emplace(key, font);
    return font;
}

void Font::prepare_system() {
    EarlySystemFont& early = early_system_font();
    if (early.thread.joinable() || early.font)
        return;
    early.thread = std::thread([&early] {
        const SystemMetrics m = early.made_for;
        early.font = make_system(m.scale, m.ave_char_width, m.line_height);
    });
}

void Font::set_system_metrics(int ave_char_width, int line_height) {
    SystemMetrics& metrics = system_settings().metrics;
    metrics.ave_char_width = std::clamp(ave_char_width, 1, kMaxCellHeight);
    metrics.line_height = std::clamp(line_height, 1, kMaxCellHeight);
    system_settings().font.reset();
}

void Font::set_scale(int scale) {
    const SystemMetrics m = metrics_at(std::clamp(scale, 1, 16));
    system_settings().metrics.scale = m.scale;
    set_system_metrics(m.ave_char_width, m.line_height);
}

int Font::scale() { return system_settings().metrics.scale; }

void Font::keep_glyphs_drawn() { face_memo().keep_glyphs(); }

bool Font::has_face() const { return impl_->faces.primary() != nullptr; }

int Font::text_width(std::string_view ansi) const {
    return int(std::min<long>(impl_->width(ansi), INT_MAX));
}

void Font::draw(Surface& s, const Region& clip, int x, int y, std::string_view ansi, uint32_t color,
                const uint32_t* background) const {
    const bool simple = impl_->simple(ansi);
    if (background) {
        const long width = std::min<long>(impl_->width(ansi, true), INT_MAX);
        const RECT cell{x, y, LONG(x) + width, LONG(y) + height()};
        fill_rect(s, clip, cell, *background);
    }
    // Only glyphs that can reach the visible part are looked at.
    const RECT visible = rect_intersect(clip.bounds(), {0, 0, s.width(), s.height()});
    impl_->lay_out(ansi, simple, true, [&](const Placed& p) __attribute__((always_inline)) {
        const long pen = x + p.x;
        if (pen >= visible.right)
            return false;
        const Glyph& g = p.by_char ? impl_->bitmap(*p.by_char) : impl_->shaped_bitmap(p.face, p.index);
        if (pen + g.left + g.width <= visible.left)
            return true;
        if (!g.coverage.empty())
            blend_mask(s, clip, int(pen + g.left), y + g.top + p.dy, g.coverage.data(), g.width, g.rows, color);
        else if (!g.color.empty())
            blend_color(s, clip, int(pen + g.left), y + g.top + p.dy, g.color.data(), g.width, g.rows);
        return true;
    });
}

std::vector<Font::DrawnGlyph> Font::glyphs(std::string_view ansi) const {
    std::vector<DrawnGlyph> out;
    if (!has_face())
        return out;
    impl_->lay_out(ansi, impl_->simple(ansi), false, [&](const Placed& p) {
        out.push_back(DrawnGlyph{impl_->faces.family(p.face), p.index, int(p.x), p.byte});
        return true;
    });
    return out;
}

}  // namespace orv::gdi
