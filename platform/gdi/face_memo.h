// What fontconfig matched, the sizes faces were fitted to and the glyphs
// the first frame drew at earlier starts, kept in the user's cache folder,
// so that a start whose fonts and font settings are as they were loads
// neither fontconfig's configuration nor the glyphs that fitting a size
// measures, and renders none of those it drew before.
//
// The memo holds, besides its answers, the stamp of every file they depend
// on (what fontconfig read, the matched font files, the program and the
// font libraries) and a digest of the settings fontconfig reads from the
// environment. A changed stamp or setting leaves it empty, and so does a
// file that is not exactly as this program writes it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gdi/face_match.h"
#include "platform/gdi/ft_face.h"

namespace orv::gdi {

// A face at the pixel size that fits a request, measured there.
struct SizedFace {
    int pixel_size = 0;
    int height = 0;  // the ascent and the deepest descent of the printable ASCII glyphs
    int ascent = 0;
    int line_skip = 0;
    int average_width = 0;  // of the lowercase letters, rounded
    int max_width = 0;      // of the printable ASCII glyphs
    bool operator==(const SizedFace&) const = default;
};

class FaceMemo {
public:
    // The memo kept in `file`; empty when it is missing, odd or out of date.
    // An empty name keeps nothing.
    explicit FaceMemo(std::string file);

    std::optional<FaceFile> match(const std::string& family, int weight);
    // `height` and `max_average` as the fitting was asked for.
    std::optional<SizedFace> size(const FaceFile& face, int height, int max_average);

    // The files and folders whose change can change fontconfig's answers,
    // once it has loaded; answers are kept only after this.
    void watch(const std::vector<std::string>& inputs);
    void keep_match(const std::string& family, int weight, const FaceFile& face);
    void keep_size(const FaceFile& face, int height, int max_average, const SizedFace& size);

    // A glyph of an outline face at its pixel size, as rendered at an
    // earlier start; those rendered until keep_glyphs() are noted, and it
    // keeps them.
    std::optional<GlyphBitmap> glyph(const FtFace& face, unsigned glyph);
    void note_glyph(const FtFace& face, unsigned glyph, const GlyphBitmap& bitmap);
    void keep_glyphs();

private:
    using MatchKey = std::pair<std::string, int>;
    using SizeKey = std::tuple<std::string, int, int, int>;  // path, index, height, max_average
    using GlyphKey = std::tuple<std::string, int, int, unsigned>;  // path, index, pixel size, glyph

    void load();
    bool parse(const std::string& text);
    void clear();
    void save();
    bool watched(const std::string& path) const;

    const std::string file_;
    std::mutex mutex_;
    bool watching_ = false;  // the stamps of fontconfig's inputs are known
    std::map<std::string, std::string> stamps_;  // path -> stamp
    std::map<MatchKey, FaceFile> matches_;
    std::map<SizeKey, SizedFace> sizes_;
    std::map<GlyphKey, GlyphBitmap> glyphs_;
    size_t glyph_bytes_ = 0;     // of their coverage
    bool glyphs_noted_ = false;  // since the memo was read
    bool glyphs_kept_ = false;   // glyphs are noted no more
};

// The user's memo, under $XDG_CACHE_HOME (or ~/.cache)/orvelline.
FaceMemo& face_memo();

}  // namespace orv::gdi
