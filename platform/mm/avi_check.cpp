// AVI files: the header list with its main header and one stream list at
// least. What lies inside the streams is the demuxer's to read.
#include "platform/mm/format_checks.h"
#include "platform/mm/riff.h"

namespace orv::mm {
namespace {

constexpr int kMaxChunks = 256;
constexpr uint64_t kMainHeaderSize = 56, kStreamHeaderSize = 48;

bool is_list(const ByteSource& src, const Chunk& c, const char* form) {
    uint8_t type[4];
    return c.is("LIST") && c.size >= 4 && src.read_exact(c.body, type) && has_tag(type, form);
}

// A stream list holds a stream header and a stream format.
bool valid_stream(const ByteSource& src, const Chunk& list) {
    bool header = false, format = false;
    Chunk c;
    const uint64_t end = list.body + list.size;
    uint64_t at = list.body + 4;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, end, c); ++i, at = c.next()) {
        if (c.size > end - c.body) return false;
        header |= c.is("strh") && c.size >= kStreamHeaderSize;
        format |= c.is("strf") && c.size > 0;
    }
    return header && format;
}

bool valid_header_list(const ByteSource& src, const Chunk& list) {
    bool main_header = false;
    int streams = 0;
    Chunk c;
    const uint64_t end = list.body + list.size;
    uint64_t at = list.body + 4;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, end, c); ++i, at = c.next()) {
        if (c.size > end - c.body) return false;
        if (c.is("avih")) main_header = c.size >= kMainHeaderSize;
        if (is_list(src, c, "strl")) {
            if (!valid_stream(src, c)) return false;
            ++streams;
        }
    }
    return main_header && streams > 0;
}

}  // namespace

MCIERROR check_avi(const ByteSource& src) {
    if (!is_riff_form(src, "AVI ")) return MCIERR_ORV_NOT_AVI;
    Chunk c;
    uint64_t at = 12;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, src.size(), c); ++i, at = c.next()) {
        if (!is_list(src, c, "hdrl")) continue;
        if (c.size > src.size() - c.body) return MCIERR_INVALID_FILE;
        return valid_header_list(src, c) ? 0 : MCIERR_INVALID_FILE;
    }
    return MCIERR_INVALID_FILE;
}

}  // namespace orv::mm
