// AVI files: the header list with its main header and one stream list at
// least. What lies inside the streams is the demuxer's to read, but for the
// bitmap header of a video stream (dib_format.h).
#include <algorithm>

#include "platform/formats/dib_format.h"
#include "platform/formats/format_checks.h"
#include "platform/formats/riff.h"

namespace orv::mm {
namespace {

constexpr int kMaxChunks = 256;
constexpr uint64_t kMainHeaderSize = 56, kStreamHeaderSize = 48, kBitmapHeaderSize = 40;

// Calls `visit` with each chunk inside `list`, after its form type; false
// when one runs past the list's end.
template <class Visit>
bool walk_list(const ByteSource& src, const Chunk& list, Visit visit) {
    Chunk c;
    const uint64_t end = list.body + list.size;
    uint64_t at = list.body + 4;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, end, c); ++i, at = c.next()) {
        if (c.size > end - c.body) return false;
        visit(c);
    }
    return true;
}

// The header list, when there is one within the file.
std::optional<Chunk> header_list(const ByteSource& src) {
    Chunk c;
    uint64_t at = 12;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, src.size(), c); ++i, at = c.next()) {
        if (!is_list(src, c, "hdrl")) continue;
        if (c.size > src.size() - c.body) return std::nullopt;
        return c;
    }
    return std::nullopt;
}

// A stream list holds a stream header and a stream format.
bool valid_stream(const ByteSource& src, const Chunk& list) {
    bool header = false, format = false;
    const bool within = walk_list(src, list, [&](const Chunk& c) {
        header |= c.is("strh") && c.size >= kStreamHeaderSize;
        format |= c.is("strf") && c.size > 0;
    });
    return within && header && format;
}

bool valid_header_list(const ByteSource& src, const Chunk& list) {
    bool main_header = false, streams_valid = true;
    int streams = 0;
    const bool within = walk_list(src, list, [&](const Chunk& c) {
        if (c.is("avih")) main_header = c.size >= kMainHeaderSize;
        if (is_list(src, c, "strl")) {
            streams_valid &= valid_stream(src, c);
            ++streams;
        }
    });
    return within && streams_valid && main_header && streams > 0;
}

// The colour table after the bitmap header, as far as the format chunk holds it.
void read_palette(const ByteSource& src, const Chunk& format, uint32_t header_size, DibFormat& dib, uint32_t used) {
    const uint32_t fits = format.size > header_size ? uint32_t((format.size - header_size) / 4) : 0;
    const uint32_t count = std::min({used ? used : 256u, fits, uint32_t(dib.palette.size())});
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t quad[4];  // blue, green, red, reserved
        if (!src.read_exact(format.body + header_size + 4 * i, quad)) return;
        dib.palette[i] = 0xFF000000u | (uint32_t(quad[2]) << 16) | (uint32_t(quad[1]) << 8) | quad[0];
    }
}

std::optional<DibFormat> bitmap_header(const ByteSource& src, const Chunk& format) {
    uint8_t h[kBitmapHeaderSize];
    if (format.size < kBitmapHeaderSize || !src.read_exact(format.body, h)) return std::nullopt;
    const uint32_t header_size = le32(h);
    if (header_size < kBitmapHeaderSize || header_size > format.size) return std::nullopt;
    DibFormat dib;
    dib.width = int32_t(le32(h + 4));
    dib.height = int32_t(le32(h + 8));
    dib.bit_count = le16(h + 14);
    dib.compression = le32(h + 16);
    if (dib.palettized()) read_palette(src, format, header_size, dib, le32(h + 32));
    return dib;
}

// The bitmap header of a stream list whose stream is video.
std::optional<DibFormat> video_format(const ByteSource& src, const Chunk& list) {
    bool video = false;
    std::optional<Chunk> format;
    walk_list(src, list, [&](const Chunk& c) {
        uint8_t type[4];
        if (c.is("strh") && c.size >= 4 && src.read_exact(c.body, type)) video = has_tag(type, "vids");
        if (c.is("strf") && !format) format = c;
    });
    return video && format ? bitmap_header(src, *format) : std::nullopt;
}

}  // namespace

MCIERROR check_avi(const ByteSource& src) {
    if (!is_riff_form(src, "AVI ")) return MCIERR_ORV_NOT_AVI;
    const std::optional<Chunk> list = header_list(src);
    return list && valid_header_list(src, *list) ? 0 : MCIERR_INVALID_FILE;
}

std::optional<DibFormat> read_dib_format(const ByteSource& src) {
    const std::optional<Chunk> list = header_list(src);
    if (!is_riff_form(src, "AVI ") || !list) return std::nullopt;
    std::optional<DibFormat> found;
    walk_list(src, *list, [&](const Chunk& c) {
        if (!found && is_list(src, c, "strl")) found = video_format(src, c);
    });
    return found;
}

}  // namespace orv::mm
