#include "platform/formats/soundfont_check.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "platform/formats/riff.h"

namespace orv::mm {
namespace {

using Fault = std::optional<std::string>;

// The preset data's tables, in the order they must stand, with the size of
// one record. Each ends in a terminal record.
enum TableId { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr, kTables };
constexpr std::array<std::pair<const char*, size_t>, kTables> kTableLayout = {{
    {"phdr", 38}, {"pbag", 4}, {"pmod", 10}, {"pgen", 4}, {"inst", 22},
    {"ibag", 4}, {"imod", 10}, {"igen", 4}, {"shdr", 46},
}};
// Records are reached by 16-bit indexes.
constexpr size_t kMaxRecords = 65536;
// Generators whose amount is an index: a preset's instrument, an instrument's sample.
constexpr uint16_t kInstrumentGenerator = 41, kSampleGenerator = 53;
constexpr uint16_t kRomSample = 0x8000, kCompressedSample = 0x10;

struct Table {
    std::vector<uint8_t> bytes;
    size_t record = 0;
    size_t count() const { return bytes.size() / record; }
    const uint8_t* at(size_t i) const { return bytes.data() + i * record; }
    // The 16-bit field at `offset` of record `i`.
    uint16_t word(size_t i, size_t offset) const { return le16(at(i) + offset); }
};

// The chunks of the list or file body [from, end), in order; false when one
// runs past its end.
bool read_chunks(const ByteSource& src, uint64_t from, uint64_t end, std::vector<Chunk>& out) {
    Chunk c;
    for (uint64_t at = from; at < end; at = c.next()) {
        if (!read_chunk(src, at, end, c) || c.size > end - c.body) return false;
        out.push_back(c);
    }
    return true;
}

const Chunk* find(const std::vector<Chunk>& chunks, const char* id) {
    for (const Chunk& c : chunks)
        if (c.is(id)) return &c;
    return nullptr;
}

Fault damaged(const std::string& what) { return "is damaged: " + what; }

// The three lists of the file: information, samples, preset data.
Fault read_lists(const ByteSource& src, std::array<Chunk, 3>& lists) {
    uint8_t head[8];
    if (!src.read_exact(0, head)) return "is not a sound font";
    const uint64_t end = 8 + uint64_t(le32(head + 4));
    if (end > src.size()) return std::string("is cut short");
    if (end < src.size()) return damaged("bytes follow its end");
    std::vector<Chunk> chunks;
    if (!read_chunks(src, 12, end, chunks)) return damaged("a part runs past its end");
    const char* const forms[] = {"INFO", "sdta", "pdta"};
    size_t found = 0;
    for (const Chunk& c : chunks)
        if (found < 3 && is_list(src, c, forms[found])) lists[found++] = c;
    if (found < 3) return damaged(std::string("it has no ") + forms[found] + " list");
    return std::nullopt;
}

// The parts an information list may hold.
constexpr const char* kInfoParts[] = {"ifil", "isng", "INAM", "irom", "iver", "ICRD",
                                      "IENG", "IPRD", "ICOP", "ICMT", "ISFT"};

// A part the list may hold; a version ("ifil", "iver") is two 16-bit numbers.
bool known_info(const Chunk& c) {
    if ((c.is("ifil") || c.is("iver")) && c.size != 4) return false;
    return std::any_of(std::begin(kInfoParts), std::end(kInfoParts), [&](const char* id) { return c.is(id); });
}

// The sound font version, from the information list's "ifil".
Fault read_version(const ByteSource& src, const Chunk& info, int& major) {
    std::vector<Chunk> chunks;
    if (!read_chunks(src, info.body + 4, info.body + info.size, chunks)) return damaged("its information runs past its end");
    if (!std::all_of(chunks.begin(), chunks.end(), known_info)) return damaged("its information holds an unknown part");
    const Chunk* ifil = find(chunks, "ifil");
    uint8_t version[4];
    if (!ifil || !src.read_exact(ifil->body, version)) return damaged("it gives no version");
    major = le16(version);
    if (major != 2 && major != 3) return "is of sound font version " + std::to_string(major) + ", which is not known";
    return std::nullopt;
}

Fault read_tables(const ByteSource& src, const Chunk& pdta, std::array<Table, kTables>& tables) {
    std::vector<Chunk> chunks;
    if (!read_chunks(src, pdta.body + 4, pdta.body + pdta.size, chunks)) return damaged("its presets run past their end");
    if (chunks.size() < kTables) return damaged("its preset data is incomplete");
    for (size_t t = 0; t < kTables; ++t) {
        const auto& [id, record] = kTableLayout[t];
        const Chunk& c = chunks[t];
        if (!c.is(id)) return damaged(std::string("its preset data has no ") + id + " where it belongs");
        if (c.size % record != 0 || c.size < record || c.size / record > kMaxRecords)
            return damaged(std::string("its ") + id + " table has a wrong size");
        tables[t].record = record;
        tables[t].bytes.resize(size_t(c.size));
        if (!src.read_exact(c.body, tables[t].bytes)) return std::string("cannot be read");
    }
    return std::nullopt;
}

// The records' indexes at `offset` into `into` start at its first, rise or
// stay, and the terminal's names the terminal of `into`: every record of it
// belongs to one.
bool indexes_hold(const Table& from, size_t offset, const Table& into) {
    uint16_t last = 0;
    if (from.word(0, offset) != 0) return false;
    for (size_t i = 0; i < from.count(); ++i) {
        const uint16_t n = from.word(i, offset);
        if (n < last) return false;
        last = n;
    }
    return size_t(last) + 1 == into.count();
}

// Every generator whose amount names a record of `into` names one before its terminal.
bool references_hold(const Table& generators, uint16_t which, const Table& into) {
    for (size_t i = 0; i < generators.count(); ++i)
        if (generators.word(i, 0) == which && size_t(generators.word(i, 2)) + 1 >= into.count()) return false;
    return true;
}

Fault check_indexes(const std::array<Table, kTables>& t) {
    if (t[Phdr].count() < 2) return damaged("it holds no preset");
    if (t[Inst].count() < 2) return damaged("it holds no instrument");
    if (t[Shdr].count() < 2) return damaged("it holds no sample");
    const bool held = indexes_hold(t[Phdr], 24, t[Pbag]) && indexes_hold(t[Pbag], 0, t[Pgen]) &&
                      indexes_hold(t[Pbag], 2, t[Pmod]) && indexes_hold(t[Inst], 20, t[Ibag]) &&
                      indexes_hold(t[Ibag], 0, t[Igen]) && indexes_hold(t[Ibag], 2, t[Imod]) &&
                      references_hold(t[Pgen], kInstrumentGenerator, t[Inst]) &&
                      references_hold(t[Igen], kSampleGenerator, t[Shdr]);
    if (!held) return damaged("its presets point outside its tables");
    return std::nullopt;
}

// Every sample lies inside "smpl": as 16-bit frames, or for a compressed
// sample of version 3 as the bytes of an Ogg stream.
Fault check_samples(const ByteSource& src, const Chunk& sdta, const Table& shdr, int major) {
    std::vector<Chunk> chunks;
    if (!read_chunks(src, sdta.body + 4, sdta.body + sdta.size, chunks)) return damaged("its samples run past their end");
    const Chunk* smpl = find(chunks, "smpl");
    if (!smpl) return damaged("it has no samples");
    for (size_t i = 0; i + 1 < shdr.count(); ++i) {
        const uint16_t type = shdr.word(i, 44);
        if (type & kRomSample) continue;  // not in the file; the loader leaves them out
        const uint32_t start = le32(shdr.at(i) + 20), end = le32(shdr.at(i) + 24);
        if (major == 3 && (type & kCompressedSample)) {
            uint8_t magic[4];
            if (start >= end || end > smpl->size || !src.read_exact(smpl->body + start, magic) || !has_tag(magic, "OggS"))
                return damaged("a compressed sample lies outside its samples");
        } else if (start > end || end > smpl->size / 2) {
            return damaged("a sample lies outside its samples");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> soundfont_fault(const ByteSource& src) {
    if (!is_riff_form(src, "sfbk")) return "is not a sound font";
    std::array<Chunk, 3> lists;
    if (Fault f = read_lists(src, lists)) return f;
    int major = 0;
    if (Fault f = read_version(src, lists[0], major)) return f;
    std::array<Table, kTables> tables;
    if (Fault f = read_tables(src, lists[2], tables)) return f;
    if (Fault f = check_indexes(tables)) return f;
    return check_samples(src, lists[1], tables[Shdr], major);
}

}  // namespace orv::mm
