// Wave files: the format chunk must come before the data and describe
// sound; the data is clipped to what the file holds, and a size of 0 (a
// recording never closed) reaches to its end. RF64 and BW64 give a data size
// beyond 32 bits in their ds64 chunk; RIFX writes every number big-endian.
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
constexpr uint32_t kSwfBlockSamples = 4096, kPackedGroup = 8;  // samples
constexpr uint32_t kSizeInDs64 = 0xFFFFFFFF;
constexpr uint64_t kDs64Sizes = 16;  // the RIFF size, then the data size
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
    bool big_endian = false;

    uint16_t u16(const uint8_t* p) const { return big_endian ? be16(p) : le16(p); }
    uint32_t u32(const uint8_t* p) const { return big_endian ? be32(p) : le32(p); }
};

// How the file writes its sizes: a RIFX file big-endian, an RF64 or BW64 one
// with the data's size in ds64.
struct Form {
    bool big_endian = false;
    std::optional<uint64_t> ds64_data_size;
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
        case wave_tag::kYamahaAdpcm: return uint32_t(f.block_align) * 2 / f.channels;
        case wave_tag::kSwfAdpcm: return kSwfBlockSamples;
        case wave_tag::kG722:
        case wave_tag::kG726: return kPackedGroup;
        default: return is_mpeg(f.tag) ? 0 : 1;
    }
}

bool is_packed(uint16_t tag) { return tag == wave_tag::kG722 || tag == wave_tag::kG726; }

// A block of SWF ADPCM: its 2-bit code size, then for each channel a 22-bit
// header and 4095 codes.
uint32_t swf_block_bytes(uint16_t channels, uint16_t bits) {
    return (2 + uint32_t(channels) * (22 + (kSwfBlockSamples - 1) * bits) + 7) / 8;
}

std::optional<uint32_t> read_u32(const ByteSource& src, uint64_t at, bool big_endian) {
    uint8_t v[4];
    if (!src.read_exact(at, v)) return std::nullopt;
    return big_endian ? be32(v) : le32(v);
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
    data.big_endian = f.big_endian;
    return {0, milliseconds(blocks * per_block, f.rate), data};
}

std::optional<WaveFormat> read_format(const ByteSource& src, const Chunk& c, bool big_endian) {
    uint8_t body[kExtensibleSize] = {};
    const size_t got = src.read_at(c.body, std::span(body, std::min<uint64_t>(c.size, sizeof body)));
    if (got < 16) return std::nullopt;
    WaveFormat f;
    f.big_endian = big_endian;
    f.tag = f.u16(body), f.channels = f.u16(body + 2), f.rate = f.u32(body + 4), f.byte_rate = f.u32(body + 8);
    f.block_align = f.u16(body + 12), f.bits = f.u16(body + 14);
    if (f.tag == wave_tag::kExtensible) {
        if (got < kExtensibleSize) return std::nullopt;
        const uint16_t valid_bits = f.u16(body + 18);
        if (valid_bits > f.bits) return std::nullopt;
        f.channel_mask = f.u32(body + 20);
        f.tag = f.u16(body + 24);  // the sub-format's first two bytes are the plain tag
    }
    return f;
}

// G.722 and G.726 pack `bits` bits a sample, whatever block the header
// gives: their blocks are taken as eight samples, `bits` bytes a channel.
WaveFormat in_blocks(WaveFormat f) {
    if (is_packed(f.tag)) f.block_align = uint16_t(f.bits * f.channels);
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
        case wave_tag::kYamahaAdpcm:
            return mono_or_stereo && f.bits == 4 && f.block_align % f.channels == 0 && f.block_align <= kMaxAdpcmBlock;
        case wave_tag::kSwfAdpcm:
            return mono_or_stereo && f.bits >= 2 && f.bits <= 5 && f.block_align == swf_block_bytes(f.channels, f.bits);
        case wave_tag::kG722: return f.channels == 1 && f.bits == 4 && f.block_align == 1;
        // The decoder takes its code size from the bit rate.
        case wave_tag::kG726:
            return f.channels == 1 && f.bits >= 2 && f.bits <= 5 && (f.block_align == 1 || f.block_align == f.bits) &&
                   uint64_t(f.byte_rate) * 8 == uint64_t(f.rate) * f.bits;
        case wave_tag::kMpeg:
        case wave_tag::kMp3: return mono_or_stereo;
        default: return false;
    }
}

bool describes_sound(const WaveFormat& f) {
    if (f.channels == 0 || f.channels > kMaxChannels || f.rate < kMinRate || f.rate > kMaxRate ||
        f.block_align == 0)
        return false;
    // Of RIFX only samples are read: how it orders a coder's bytes, no writer agrees.
    if (f.big_endian && f.tag != wave_tag::kPcm && f.tag != wave_tag::kFloat) return false;
    switch (f.tag) {
        case wave_tag::kPcm: return f.bits >= 1 && f.bits <= 32 && f.block_align == f.channels * ((f.bits + 7) / 8);
        case wave_tag::kFloat: return (f.bits == 32 || f.bits == 64) && f.block_align == f.channels * (f.bits / 8);
        // An MPEG decoder reads the rate from each frame.
        default: return (f.byte_rate != 0 || is_mpeg(f.tag)) && describes_compressed_sound(f);
    }
}

// RIFF or RIFX WAVE; RF64 or BW64 WAVE, with the ds64 chunk first.
MCIERROR read_form(const ByteSource& src, Form& form) {
    uint8_t head[12];
    if (!src.read_exact(0, head) || !has_tag(head + 8, "WAVE")) return MCIERR_ORV_NOT_WAVE;
    form.big_endian = has_tag(head, "RIFX");
    if (form.big_endian || has_tag(head, "RIFF")) return 0;
    if (!has_tag(head, "RF64") && !has_tag(head, "BW64")) return MCIERR_ORV_NOT_WAVE;
    Chunk ds64;
    uint8_t sizes[kDs64Sizes];
    if (!read_chunk(src, 12, src.size(), ds64) || !ds64.is("ds64") || ds64.size < kDs64Sizes ||
        !src.read_exact(ds64.body, sizes))
        return MCIERR_INVALID_FILE;
    form.ds64_data_size = le64(sizes + 8);
    return 0;
}

}  // namespace

FormatCheck check_wave(const ByteSource& src) {
    Form form;
    if (MCIERROR e = read_form(src, form)) return {e, {}, {}};
    std::optional<WaveFormat> format;
    std::optional<uint32_t> fact;
    uint64_t offset = 0, present = 0;
    Chunk c;
    uint64_t at = 12;
    for (int i = 0; i < kMaxChunks && read_chunk(src, at, src.size(), c, form.big_endian); ++i, at = c.next()) {
        if (c.is("data") && form.ds64_data_size && c.size == kSizeInDs64) c.size = *form.ds64_data_size;
        if (c.is("fmt ") && !present) {
            format = read_format(src, c, form.big_endian);
            if (!format || !describes_sound(*format)) return {MCIERR_INVALID_FILE, {}, {}};
            format = in_blocks(*format);
        } else if (c.is("data") && !present) {
            if (!format) return {MCIERR_INVALID_FILE, {}, {}};
            offset = c.body;
            present = c.size == 0 ? src.size() - c.body : std::min(c.size, src.size() - c.body);
            // Only MPEG needs the sample count, which may follow the data.
            if (!is_mpeg(format->tag) || fact || c.size == 0 || c.size >= src.size() - c.body) break;
        } else if (c.is("fact") && c.size >= 4) {
            fact = read_u32(src, c.body, form.big_endian);
            if (present) break;
        }
    }
    if (!present) return {MCIERR_INVALID_FILE, {}, {}};
    return sound_at(src, *format, offset, present, fact);
}

}  // namespace orv::mm
