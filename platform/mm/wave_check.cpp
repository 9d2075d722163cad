// Wave files: the format chunk must come before the data and describe
// sound; the data is clipped to what the file holds, as the decoder does.
#include "platform/mm/format_checks.h"
#include "platform/mm/riff.h"

namespace orv::mm {
namespace {

// Bounds the walk, so that a file of countless tiny chunks cannot hold up the check; data not
// reached within this many chunks makes the file invalid.
constexpr int kMaxChunks = 256;
constexpr uint16_t kTagPcm = 1, kTagFloat = 3, kTagExtensible = 0xFFFE;
constexpr uint16_t kTagMsAdpcm = 2, kTagAlaw = 6, kTagMulaw = 7, kTagImaAdpcm = 0x11;
constexpr uint16_t kTagGsm = 0x31, kTagMsnAudio = 0x32, kTagMpeg = 0x50, kTagMp3 = 0x55;
constexpr uint16_t kGsmBlock = 65, kMaxAdpcmBlock = 8192;
constexpr uint16_t kMaxChannels = 8;
constexpr uint32_t kMinRate = 1000, kMaxRate = 768000;
constexpr size_t kExtensibleSize = 40;

struct WaveFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t byte_rate = 0;
    uint16_t block_align = 0;
    uint16_t bits = 0;
};

bool uncompressed(uint16_t tag) { return tag == kTagPcm || tag == kTagFloat; }

// Reads at most 40 bytes of the chunk and goes by the count really read, so a chunk cut off by the
// end of the file is refused when under 16 bytes. An extensible format comes back with its plain
// tag.
std::optional<WaveFormat> read_format(const ByteSource& src, const Chunk& c) {
    uint8_t body[kExtensibleSize] = {};
    const size_t got = src.read_at(c.body, std::span(body, std::min<uint64_t>(c.size, sizeof body)));
    if (got < 16) return std::nullopt;
    WaveFormat f{le16(body), le16(body + 2), le32(body + 4), le32(body + 8), le16(body + 12), le16(body + 14)};
    if (f.tag == kTagExtensible) {
        if (got < kExtensibleSize) return std::nullopt;
        const uint16_t valid_bits = le16(body + 18);
        // Fewer valid bits than the container holds are fine, such as 24 in 32, but not more.
        // `bits` stays the container's size, which the block test needs.
        if (valid_bits > f.bits) return std::nullopt;
        f.tag = le16(body + 24);  // the sub-format's first two bytes are the plain tag
    }
    return f;
}

// Compressed formats are limited to those whose decoders we know, each with
// the block layout its decoder can step through: a decoder given blocks it
// cannot consume may spin instead of failing.
bool describes_compressed_sound(const WaveFormat& f) {
    const bool mono_or_stereo = f.channels <= 2;
    switch (f.tag) {
        case kTagAlaw:
        case kTagMulaw: return f.bits == 8 && f.block_align == f.channels;
        case kTagMsAdpcm:
            return mono_or_stereo && f.bits == 4 && f.block_align >= 7 * f.channels && f.block_align <= kMaxAdpcmBlock;
        case kTagImaAdpcm:
            // A block must hold more than its 4 header bytes per channel and be a multiple of
            // them: for stereo 8 is refused, 16 and 24 pass.
            return mono_or_stereo && f.bits == 4 && f.block_align > 4 * f.channels &&
                   f.block_align % (4 * f.channels) == 0 && f.block_align <= kMaxAdpcmBlock;
        case kTagGsm:
        case kTagMsnAudio: return f.channels == 1 && f.block_align == kGsmBlock;
        case kTagMpeg:
        case kTagMp3: return mono_or_stereo;
        default: return false;
    }
}

// The zero tests on rate and block size also protect check_wave, which divides by both.
bool describes_sound(const WaveFormat& f) {
    if (f.channels == 0 || f.channels > kMaxChannels || f.rate < kMinRate || f.rate > kMaxRate ||
        f.block_align == 0)
        return false;
    switch (f.tag) {
        // Samples take whole bytes: 12-bit stereo gives (12 + 7) / 8 = 2 bytes a sample, so the
        // block must be 4.
        case kTagPcm: return f.bits >= 1 && f.bits <= 32 && f.block_align == f.channels * ((f.bits + 7) / 8);
        case kTagFloat: return (f.bits == 32 || f.bits == 64) && f.block_align == f.channels * (f.bits / 8);
        default: return f.byte_rate != 0 && describes_compressed_sound(f);
    }
}

}  // namespace

// Walks the chunks from offset 12, past the RIFF header, and settles the answer at the first data
// chunk. Other chunks are skipped.
FormatCheck check_wave(const ByteSource& src) {
    if (!is_riff_form(src, "WAVE")) return {MCIERR_ORV_NOT_WAVE, {}};
    std::optional<WaveFormat> format;
    Chunk c;
    uint64_t at = 12;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, src.size(), c); ++i, at = c.next()) {
        // A data chunk that claims 1,000,000 bytes with 176,400 left in the file counts as
        // 176,400; at 4 bytes a frame that is 44,100 frames.
        const uint64_t present = std::min(c.size, src.size() - c.body);
        if (c.is("fmt ")) {
            format = read_format(src, c);
            if (!format || !describes_sound(*format)) return {MCIERR_INVALID_FILE, {}};
        } else if (c.is("data")) {
            if (!format) return {MCIERR_INVALID_FILE, {}};
            const uint64_t frames = present / format->block_align;
            if (frames == 0) return {MCIERR_INVALID_FILE, {}};
            // Compressed sound passes with error 0 but no exact length, as its blocks are not
            // single frames.
            if (!uncompressed(format->tag)) return {};
            // The product is formed in 64 bits and the division rounds down: 100 frames at 44,100
            // Hz give 2 ms.
            return {0, DWORD(frames * 1000 / format->rate)};
        }
    }
    return {MCIERR_INVALID_FILE, {}};
}

}  // namespace orv::mm
