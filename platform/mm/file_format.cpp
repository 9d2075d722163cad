#include "platform/mm/file_format.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace orv::mm {
namespace {

constexpr int kMaxChunks = 256;
constexpr uint16_t kTagPcm = 1, kTagFloat = 3, kTagExtensible = 0xFFFE;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

MCIERROR not_of_kind(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Wave: return MCIERR_ORV_NOT_WAVE;
        case DeviceKind::Midi: return MCIERR_ORV_NOT_MIDI;
        case DeviceKind::Video: return MCIERR_ORV_NOT_AVI;
    }
    return MCIERR_INVALID_FILE;
}

bool is_riff(const unsigned char* head, const char* form) {
    return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, form, 4) == 0;
}

struct WaveFormat {
    uint16_t tag = 0;
    uint32_t rate = 0;
    uint16_t block_align = 0;
};

bool uncompressed(const WaveFormat& f) { return f.tag == kTagPcm || f.tag == kTagFloat; }

// Walks the chunks after "RIFF....WAVE" for the format and the data size.
std::optional<DWORD> pcm_length(FILE* f, long file_size) {
    WaveFormat format;
    bool have_format = false;
    long at = 12;
    for (int i = 0; i < kMaxChunks && at + 8 <= file_size; ++i) {
        unsigned char header[8];
        if (std::fseek(f, at, SEEK_SET) != 0 || std::fread(header, 1, 8, f) != 8) return std::nullopt;
        uint32_t size = le32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0 && size >= 16) {
            unsigned char body[40] = {};
            size_t got = std::fread(body, 1, size < sizeof body ? size : sizeof body, f);
            if (got < 16) return std::nullopt;
            format = {le16(body), le32(body + 4), le16(body + 12)};
            if (format.tag == kTagExtensible && got >= 26) format.tag = le16(body + 24);
            have_format = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!have_format || !uncompressed(format) || format.rate == 0 || format.block_align == 0)
                return std::nullopt;
            uint64_t available = uint64_t(file_size - at - 8);
            uint64_t bytes = size < available ? size : available;
            uint64_t frames = bytes / format.block_align;
            return DWORD(frames * 1000 / format.rate);
        }
        at += 8 + long(size) + long(size & 1);
    }
    return std::nullopt;
}

}  // namespace

FormatCheck check_format(DeviceKind kind, const std::string& native) {
    File f(std::fopen(native.c_str(), "rb"), std::fclose);
    if (!f) return {MCIERR_FILE_READ, {}};
    unsigned char head[12] = {};
    size_t got = std::fread(head, 1, sizeof head, f.get());
    std::fseek(f.get(), 0, SEEK_END);
    long size = std::ftell(f.get());

    switch (kind) {
        case DeviceKind::Wave:
            if (got < 12 || !is_riff(head, "WAVE")) return {not_of_kind(kind), {}};
            return {0, pcm_length(f.get(), size)};
        case DeviceKind::Midi:
            if (got >= 4 && std::memcmp(head, "MThd", 4) == 0) return {};
            if (got == 12 && is_riff(head, "RMID")) return {};
            return {not_of_kind(kind), {}};
        case DeviceKind::Video:
            if (got < 12 || !is_riff(head, "AVI ")) return {not_of_kind(kind), {}};
            return {};
    }
    return {MCIERR_INTERNAL, {}};
}

}  // namespace orv::mm
