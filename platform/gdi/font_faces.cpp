#include "platform/gdi/font_faces.h"

#include "platform/gdi/face_match.h"
#include "platform/gdi/shaping_module.h"

namespace orv::gdi {

namespace {

constexpr size_t kMaxFaces = 24;  // per font, its own included
// fontconfig's generic family of the colour emoji faces.
const std::string kEmojiFamily = "emoji";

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
    const int opened = open_covering(family_, c);
    // An already open face comes back from open_covering unchecked, so the character is looked up
    // again; 0 makes the primary draw its default glyph.
    return opened < 0 || !covers(opened, c) ? 0 : opened;
}

int FontFaces::emoji_face_for(char32_t c) {
    // Asked before the primary, which may have the same character in plain form.
    const int opened = open_covering(kEmojiFamily, c);
    return opened < 0 || !covers(opened, c) ? face_for(c) : opened;
}

int FontFaces::open_covering(const std::string& family, char32_t c) {
    const auto file = match_face_covering(family, weight_, c);
    if (!file)
        return -1;
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].path == file->path && faces_[i].index == file->index)
            return int(i);
    // Checked after the search, so a full list still yields the faces it holds.
    if (faces_.size() >= kMaxFaces)
        return -1;
    auto face = FtFace::open(file->path, file->index);
    if (!face || !face->set_pixel_size(pixel_size_) || face->glyph_index(c) == 0)
        return -1;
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
