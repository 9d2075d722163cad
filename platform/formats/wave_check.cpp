// Wave files: the format chunk must come before the data and describe
// sound; the data is clipped to what the file holds, and a size of 0 (a
// recording never closed) reaches to its end.
#include "platform/formats/format_checks.h"

#include <algorithm>

#include "platform/formats/mpeg_frame.h"
#include "platform/formats/riff.h"
#include "platform/formats/wave_tags.h"

namespace orv::mm {
namespace {

constexpr int kMaxChunks = 256;
constexpr uint16_t kGsmBlock = 65, kGsmSamples = 320, kMaxAdpcmBlock = 8192;
constexpr uint16_t kMaxChannels = 8;
constexpr uint32_t kMinRate = 1000, kMaxRate = 768000;
constexpr uint64_t kMinMpegBytesPerSecond = 1000;  // 8 kbit/s
constexpr size_t kExtensibleSize = 40;

struct WaveFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t byte_rate = 0;
    uint16_t block_align = 0;
    uint16_t bits = 0;
    uint32_t channel_mask = 0;
};

bool is_mpeg(uint16_t tag) { return tag == wave_tag::kMpeg || tag == wave_tag::kMp3; }

// The samples a block holds for each channel; 0 where the decoder finds its
// own frames (MPEG).
uint32_t samples_per_block(const WaveFormat& f) {
    switch (f.tag) {
        case wave_tag::kMsAdpcm: return uint32_t(f.block_align - 7 * f.channels) * 2 / f.channels + 2;
        case wave_tag::kImaAdpcm: return uint32_t(f.block_align - 4 * f.channels) * 2 / f.channels + 1;
        case wave_tag::kGsm:
        case wave_tag::kMsnAudio: return kGsmSamples;
        default: return is_mpeg(f.tag) ? 0 : 1;
    }
}

std::optional<uint32_t> read_le32(const ByteSource& src, uint64_t at) {
    uint8_t v[4];
    if (!src.read_exact(at, v)) return std::nullopt;
    return le32(v);
}

DWORD milliseconds(uint64_t samples, uint32_t rate) {
    return DWORD(std::min<uint64_t>(samples * 1000 / rate, UINT32_MAX));
}

// MPEG frames carry their own timing: the length is the fact chunk's sample
// count where that is not beyond the lowest bit rate, else by the byte rate,
// else by the bit rate of the first frame.
std::optional<DWORD> mpeg_length(const ByteSource& src, const WaveFormat& f, const WaveData& data,
                                 std::optional<uint32_t> fact) {
    if (fact && *fact && uint64_t(*fact) * kMinMpegBytesPerSecond <= data.size * f.rate)
        return milliseconds(*fact, f.rate);
    uint64_t byte_rate = f.byte_rate;
    if (!byte_rate) byte_rate = mpeg_bit_rate(src, data.offset, data.size).value_or(0) / 8;
    if (!byte_rate) return std::nullopt;
    return DWORD(std::min<uint64_t>(data.size * 1000 / byte_rate, UINT32_MAX));
}

// The sound: whole blocks of the `present` bytes at `offset`, and their
// length where the blocks tell it.
FormatCheck sound_at(const ByteSource& src, const WaveFormat& f, uint64_t offset, uint64_t present,
                     std::optional<uint32_t> fact) {
    const uint64_t blocks = present / f.block_align;
    if (blocks == 0) return {MCIERR_INVALID_FILE, {}, {}};
    const uint32_t per_block = samples_per_block(f);
    WaveData data{f.tag,         f.channels, f.rate, f.block_align, f.bits, f.channel_mask, offset, blocks * f.block_align,
                  per_block};
    if (!per_block) {
        data.size = present;
        return {0, mpeg_length(src, f, data, fact), data};
    }
    return {0, milliseconds(blocks * per_block, f.rate), data};
}

std::optional<WaveFormat> read_format(const ByteSource& src, const Chunk& c) {
    uint8_t body[kExtensibleSize] = {};
    const size_t got = src.read_at(c.body, std::span(body, std::min<uint64_t>(c.size, sizeof body)));
    if (got < 16) return std::nullopt;
    WaveFormat f{le16(body), le16(body + 2), le32(body + 4), le32(body + 8), le16(body + 12), le16(body + 14)};
    if (f.tag == wave_tag::kExtensible) {
        if (got < kExtensibleSize) return std::nullopt;
        const uint16_t valid_bits = le16(body + 18);
        if (valid_bits > f.bits) return std::nullopt;
        f.channel_mask = le32(body + 20);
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
        case wave_tag::kAlaw:
        case wave_tag::kMulaw: return f.bits == 8 && f.block_align == f.channels;
        case wave_tag::kMsAdpcm:
            return mono_or_stereo && f.bits == 4 && f.block_align >= 7 * f.channels && f.block_align <= kMaxAdpcmBlock;
        case wave_tag::kImaAdpcm:
            return mono_or_stereo && f.bits == 4 && f.block_align > 4 * f.channels &&
                   f.block_align % (4 * f.channels) == 0 && f.block_align <= kMaxAdpcmBlock;
        case wave_tag::kGsm:
        case wave_tag::kMsnAudio: return f.channels == 1 && f.block_align == kGsmBlock;
        case wave_tag::kMpeg:
        case wave_tag::kMp3: return mono_or_stereo;
        default: return false;
    }
}

bool describes_sound(const WaveFormat& f) {
    if (f.channels == 0 || f.channels > kMaxChannels || f.rate < kMinRate || f.rate > kMaxRate ||
        f.block_align == 0)
        return false;
    switch (f.tag) {
        case wave_tag::kPcm: return f.bits >= 1 && f.bits <= 32 && f.block_align == f.channels * ((f.bits + 7) / 8);
        case wave_tag::kFloat: return (f.bits == 32 || f.bits == 64) && f.block_align == f.channels * (f.bits / 8);
        // An MPEG decoder reads the rate from each frame.
        default: return (f.byte_rate != 0 || is_mpeg(f.tag)) && describes_compressed_sound(f);
    }
}

}  // namespace

FormatCheck check_wave(const ByteSource& src) {
    if (!is_riff_form(src, "WAVE")) return {MCIERR_ORV_NOT_WAVE, {}, {}};
    std::optional<WaveFormat> format;
    std::optional<uint32_t> fact;
    uint64_t offset = 0, present = 0;
    Chunk c;
    uint64_t at = 12;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, src.size(), c); ++i, at = c.next()) {
        if (c.is("fmt ") && !present) {
            format = read_format(src, c);
            if (!format || !describes_sound(*format)) return {MCIERR_INVALID_FILE, {}, {}};
        } else if (c.is("data") && !present) {
            if (!format) return {MCIERR_INVALID_FILE, {}, {}};
            offset = c.body;
            present = c.size == 0 ? src.size() - c.body : std::min(c.size, src.size() - c.body);
            // Only MPEG needs the sample count, which may follow the data.
            if (!is_mpeg(format->tag) || fact || c.size == 0 || c.size >= src.size() - c.body) break;
        } else if (c.is("fact") && c.size >= 4) {
            fact = read_le32(src, c.body);
            if (present) break;
        }
    }
    if (!present) return {MCIERR_INVALID_FILE, {}, {}};
    return sound_at(src, *format, offset, present, fact);
}

}  // namespace orv::mm
