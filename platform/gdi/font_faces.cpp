/*
 * Picks which of a font's faces draws a character, opening further faces on demand. face_for tries
 * the faces already held, in order, and only then asks fontconfig. A face that proves usable is
 * appended, so an index handed out stays valid until set_primary empties the list. Index 0 doubles
 * as the answer when nothing better is found.
 */
#include "platform/gdi/font_faces.h"

#include "platform/gdi/face_match.h"
#include "platform/gdi/shaping_module.h"

namespace orv::gdi {

namespace {

constexpr size_t kMaxFaces = 24;  // per font, its own included

}  // namespace

void FontFaces::set_primary(std::unique_ptr<FtFace> face, std::string family) {
    faces_.clear();
    if (face)
        faces_.push_back(Entry{{}, 0, std::move(family), std::move(face), nullptr});
}

int FontFaces::face_for(char32_t c) {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (covers(int(i), c))
            return int(i);
    return open_covering(c);
}

// Opens the face fontconfig finds for `c`, unless the font has it already.
int FontFaces::open_covering(char32_t c) {
    const auto file = match_face_covering(family_, weight_, c);
    if (!file || faces_.size() >= kMaxFaces)
        return 0;
    for (const Entry& e : faces_)
        if (e.path == file->path && e.index == file->index)
            return 0;  // fontconfig's coverage and the face's disagree
    auto face = FtFace::open(file->path, file->index);
    // The size is set before the face joins the list, because later set_pixel_size calls on the
    // font don't reach faces already opened.
    if (!face || !face->set_pixel_size(pixel_size_) || face->glyph_index(c) == 0)
        return 0;
    faces_.push_back(Entry{file->path, file->index, file->family, std::move(face), nullptr});
    return int(faces_.size() - 1);
}

void FontFaces::ShaperDeleter::operator()(hb_font_t* font) const { shaping_calls()->destroy_font(font); }

hb_font_t* FontFaces::shaper(int i) {
    Entry& e = faces_[size_t(i)];
    const ShapingCalls* shaping = shaping_calls();
    if (!e.shaper && shaping)
        e.shaper.reset(shaping->make_font(e.face->handle(), e.face->load_flags()));
    return e.shaper.get();
}

}  // namespace orv::gdi
