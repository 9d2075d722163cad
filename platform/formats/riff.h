// RIFF chunks: a four-byte id, a little-endian size (big-endian in RIFX),
// the body, a pad byte after an odd size.
#pragma once

#include <cstdint>

#include "platform/formats/byte_source.h"

namespace orv::mm {

struct Chunk {
    uint8_t id[4] = {};
    uint64_t body = 0;  // offset of the body
    uint64_t size = 0;  // as the header says
    uint64_t next() const { return body + size + (size & 1); }
    bool is(const char* tag) const { return has_tag(id, tag); }
};

// The chunk whose header starts at `at`, if the header lies before `end`.
inline bool read_chunk(const ByteSource& src, uint64_t at, uint64_t end, Chunk& out, bool big_endian = false) {
    uint8_t header[8];
    if (at > end || end - at < 8 || !src.read_exact(at, header)) return false;
    std::memcpy(out.id, header, 4);
    out.body = at + 8;
    out.size = big_endian ? be32(header + 4) : le32(header + 4);
    return true;
}

// A "LIST" chunk of list type `form`.
inline bool is_list(const ByteSource& src, const Chunk& c, const char* form) {
    uint8_t type[4];
    return c.is("LIST") && c.size >= 4 && src.read_exact(c.body, type) && has_tag(type, form);
}

// "RIFF" size `form`: the first 12 bytes of a RIFF file of that form.
inline bool is_riff_form(const ByteSource& src, const char* form) {
    uint8_t head[12];
    return src.read_exact(0, head) && has_tag(head, "RIFF") && has_tag(head + 8, form);
}

}  // namespace orv::mm
