// The faces one font draws with: the face it was opened with and, found as
// characters need them, the faces fontconfig ranks best for those it lacks,
// all at the same pixel size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/ft_face.h"

struct hb_font_t;

namespace orv::gdi {

class FontFaces {
public:
    // `family` and `weight` as the font was asked for: they rank the faces
    // that stand in for it.
    FontFaces(std::string family, int weight) : family_(std::move(family)), weight_(weight) {}

    void set_primary(std::unique_ptr<FtFace> face, std::string family);
    FtFace* primary() const { return faces_.empty() ? nullptr : faces_.front().face.get(); }
    // The pixel size the faces opened later are set to.
    void set_pixel_size(int size) { pixel_size_ = size; }

    const FtFace& face(int i) const { return *faces_[size_t(i)].face; }
    const std::string& family(int i) const { return faces_[size_t(i)].family; }
    bool covers(int i, char32_t c) const { return face(i).glyph_index(c) != 0; }
    // The face that draws `c`: the first when it has the character or when
    // no installed face does. Requires a primary face.
    int face_for(char32_t c);
    // The face that draws `c` in emoji presentation (as followed by U+FE0F):
    // the colour face fontconfig ranks best for it, else face_for(c).
    int emoji_face_for(char32_t c);
    // Face `i` for the shaping module; nullptr without the module.
    hb_font_t* shaper(int i);

private:
    struct ShaperDeleter {
        void operator()(hb_font_t* font) const;
    };
    struct Entry {
        std::string path;
        int index = 0;
        std::string family;
        std::unique_ptr<FtFace> face;
        std::unique_ptr<hb_font_t, ShaperDeleter> shaper;  // made at the first run shaped with it; freed before it
    };
    // The face fontconfig ranks best for `c` under `family`, opened unless
    // the font has it already; -1 when there is none to open.
    int open_covering(const std::string& family, char32_t c);

    std::string family_;
    int weight_;
    int pixel_size_ = 0;
    std::vector<Entry> faces_;
};

}  // namespace orv::gdi
