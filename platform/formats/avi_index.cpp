#include "platform/formats/avi_index.h"

#include <algorithm>

#include "platform/formats/riff.h"

namespace orv::mm {
namespace {

constexpr int kMaxChunks = 256;
constexpr uint64_t kEntryBytes = 16;  // id, flags, offset, size
constexpr uint64_t kSampledEntries = 64;

struct TopChunks {
    std::optional<Chunk> movi, index;
};

TopChunks top_chunks(const ByteSource& src) {
    TopChunks top;
    Chunk c;
    uint64_t at = 12;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, src.size(), c); ++i, at = c.next()) {
        if (!top.movi && is_list(src, c, "movi")) top.movi = c;
        if (!top.index && c.is("idx1")) top.index = c;
    }
    return top;
}

// Whether the entry names the chunk at its offset from `base`: its id (a
// "rec " entry names a list) and its size.
bool entry_holds(const ByteSource& src, const uint8_t* entry, uint64_t base) {
    uint8_t header[8];
    if (!src.read_exact(base + le32(entry + 8), header)) return false;
    const bool named = has_tag(header, "LIST") ? has_tag(entry, "rec ") : std::memcmp(header, entry, 4) == 0;
    return named && le32(header + 4) == le32(entry + 12);
}

}  // namespace

std::optional<uint64_t> misleading_avi_index(const ByteSource& src) {
    if (!is_riff_form(src, "AVI ")) return std::nullopt;
    const TopChunks top = top_chunks(src);
    if (!top.movi || !top.index) return std::nullopt;
    const uint64_t entries = std::min(top.index->size, src.size() - top.index->body) / kEntryBytes;
    uint8_t entry[kEntryBytes];
    if (!entries || !src.read_exact(top.index->body, entry)) return std::nullopt;
    // Offsets count from the list's type ("movi"), or from the file's start.
    const uint64_t from_list = top.movi->body;
    const uint64_t base = entry_holds(src, entry, from_list) ? from_list : 0;
    const uint64_t sampled = std::min(entries, kSampledEntries);
    for (uint64_t k = 0; k < sampled; ++k) {
        const uint64_t i = sampled == 1 ? 0 : k * (entries - 1) / (sampled - 1);
        if (!src.read_exact(top.index->body + i * kEntryBytes, entry) || !entry_holds(src, entry, base))
            return top.index->body - 8;
    }
    return std::nullopt;
}

}  // namespace orv::mm
