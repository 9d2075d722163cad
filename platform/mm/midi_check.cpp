// Standard MIDI Files are parsed in full here, event by event, so that the
// decoder only ever sees tracks whose every length lies within the file.
#include <span>
#include <vector>

#include "platform/mm/format_checks.h"
#include "platform/mm/riff.h"

namespace orv::mm {
namespace {

constexpr uint64_t kMaxFileBytes = 16u << 20;
constexpr int kMaxNumberBytes = 4;
constexpr uint8_t kMeta = 0xFF, kSysex = 0xF0, kSysexContinued = 0xF7;
constexpr uint8_t kMetaEndOfTrack = 0x2F, kMetaTempo = 0x51;

using Bytes = std::span<const uint8_t>;

class TrackReader {
public:
    explicit TrackReader(Bytes track) : track_(track) {}
    bool done() const { return at_ == track_.size(); }

    bool byte(uint8_t& out) {
        if (done()) return false;
        out = track_[at_++];
        return true;
    }
    bool data_byte() {
        uint8_t b;
        return byte(b) && b < 0x80;
    }
    // A variable-length number: seven bits a byte, high bit set on all but the last.
    bool number(uint32_t& out) {
        out = 0;
        for (int i = 0; i < kMaxNumberBytes; ++i) {
            uint8_t b;
            if (!byte(b)) return false;
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool take(uint32_t n, Bytes& out) {
        if (n > track_.size() - at_) return false;
        out = track_.subspan(at_, n);
        at_ += n;
        return true;
    }

private:
    Bytes track_;
    size_t at_ = 0;
};

int data_bytes_of(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Meta events whose body has one fixed size; -1 for the others.
int fixed_meta_size(uint8_t type) {
    switch (type) {
        case 0x00: return 2;   // sequence number
        case 0x20: return 1;   // channel prefix
        case 0x21: return 1;   // port
        case kMetaEndOfTrack: return 0;
        case kMetaTempo: return 3;
        case 0x54: return 5;   // SMPTE offset
        case 0x58: return 4;   // time signature
        case 0x59: return 2;   // key signature
        default: return -1;
    }
}

bool valid_meta(TrackReader& r, bool& end_of_track) {
    uint8_t type;
    uint32_t length;
    Bytes body;
    if (!r.byte(type) || type >= 0x80 || !r.number(length) || !r.take(length, body)) return false;
    const int fixed = fixed_meta_size(type);
    if (fixed >= 0 && length != uint32_t(fixed)) return false;
    end_of_track = type == kMetaEndOfTrack;
    return type != kMetaTempo || (body[0] | body[1] | body[2]) != 0;
}

// The decoder reads a byte past an event given in running status: a track
// must end with its end-of-track event, and nothing may follow it.
bool valid_track(Bytes track) {
    TrackReader r(track);
    uint8_t running = 0;  // the last channel status, 0 after anything else
    bool end_of_track = false;
    while (!r.done()) {
        if (end_of_track) return false;
        uint32_t delta;
        uint8_t status;
        if (!r.number(delta) || !r.byte(status)) return false;
        int data = 0;
        if (status < 0x80) {
            if (!running) return false;
            data = data_bytes_of(running) - 1;  // `status` was the first data byte
        } else if (status < 0xF0) {
            running = status;
            data = data_bytes_of(status);
        } else if (status == kMeta) {
            running = 0;
            if (!valid_meta(r, end_of_track)) return false;
        } else if (status == kSysex || status == kSysexContinued) {
            running = 0;
            uint32_t length;
            Bytes body;
            if (!r.number(length) || !r.take(length, body)) return false;
        } else {
            return false;  // system messages that do not belong in a file
        }
        for (int i = 0; i < data; ++i)
            if (!r.data_byte()) return false;
    }
    return end_of_track;
}

bool valid_division(uint16_t division) {
    if (division == 0) return false;
    if (!(division & 0x8000)) return true;
    const int frames = -int(int8_t(division >> 8));
    const bool known_rate = frames == 24 || frames == 25 || frames == 29 || frames == 30;
    return known_rate && (division & 0xFF) != 0;
}

// "MThd" and its tracks, which must fill `smf` chunk by chunk.
bool valid_smf(Bytes smf) {
    if (smf.size() < 14 || !has_tag(smf.data(), "MThd")) return false;
    const uint32_t header = be32(&smf[4]);
    if (header < 6 || header > smf.size() - 8) return false;
    const uint16_t format = be16(&smf[8]), tracks = be16(&smf[10]), division = be16(&smf[12]);
    if (format > 2 || tracks == 0 || !valid_division(division)) return false;
    unsigned found = 0;
    for (uint64_t at = 8 + uint64_t(header); at < smf.size();) {
        if (smf.size() - at < 8) return false;
        const uint32_t size = be32(&smf[at + 4]);
        if (size > smf.size() - at - 8) return false;
        if (has_tag(&smf[at], "MTrk")) {
            if (!valid_track(smf.subspan(at + 8, size))) return false;
            ++found;
        }
        at += 8 + uint64_t(size);
    }
    return found >= tracks;
}

// The "data" chunk of an RMID file, which must lie within the file.
std::optional<Chunk> rmid_data(const ByteSource& src) {
    Chunk c;
    for (uint64_t at = 12; read_chunk(src, at, src.size(), c); at = c.next()) {
        if (c.size > src.size() - c.body) return std::nullopt;
        if (c.is("data")) return c;
    }
    return std::nullopt;
}

}  // namespace

MCIERROR check_midi(const ByteSource& src) {
    uint8_t head[4];
    const bool plain = src.read_exact(0, head) && has_tag(head, "MThd");
    if (!plain && !is_riff_form(src, "RMID")) return MCIERR_ORV_NOT_MIDI;

    Chunk whole{{}, 0, src.size()};
    std::optional<Chunk> smf = plain ? whole : rmid_data(src);
    if (!smf || smf->size > kMaxFileBytes) return MCIERR_INVALID_FILE;
    std::vector<uint8_t> bytes(smf->size);
    if (!src.read_exact(smf->body, bytes)) return MCIERR_INVALID_FILE;
    return valid_smf(bytes) ? 0 : MCIERR_INVALID_FILE;
}

}  // namespace orv::mm
