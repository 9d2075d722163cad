// Standard MIDI Files are parsed in full here, event by event: every length
// must lie within the file, and each event is placed at its time by the
// tempo map before a synthesizer sees it. Damage common in files from the
// web is played past as other players do: a track without its end, bytes
// after the end, a file cut short, fewer tracks than the header says, and
// running status kept across meta and sysex events.
#include "platform/formats/midi_file.h"

#include <algorithm>
#include <optional>
#include <span>

#include "platform/formats/format_checks.h"
#include "platform/formats/riff.h"

namespace orv::mm {
namespace {

constexpr uint64_t kMaxFileBytes = 16u << 20;
constexpr uint64_t kMaxLengthUs = uint64_t(UINT32_MAX) * 1000;  // what a length in milliseconds holds
constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter: 120 bpm
constexpr int kMaxNumberBytes = 4;
constexpr uint8_t kMeta = 0xFF, kSysexContinued = 0xF7, kEndOfSysex = 0xF7;
constexpr uint8_t kMetaEndOfTrack = 0x2F, kMetaTempo = 0x51;

using Bytes = std::span<const uint8_t>;

class TrackReader {
public:
    explicit TrackReader(Bytes track) : track_(track) {}
    bool done() const { return at_ == track_.size(); }
    // Whether a read failed for want of bytes rather than on a wrong one.
    bool ran_out() const { return ran_out_; }

    bool byte(uint8_t& out) {
        if (done()) return out_of_bytes();
        out = track_[at_++];
        return true;
    }
    bool data_byte(uint8_t& out) { return byte(out) && out < 0x80; }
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
        if (n > track_.size() - at_) return out_of_bytes();
        out = track_.subspan(at_, n);
        at_ += n;
        return true;
    }

private:
    bool out_of_bytes() {
        ran_out_ = true;
        return false;
    }

    Bytes track_;
    size_t at_ = 0;
    bool ran_out_ = false;
};

// One event of a track at its tick: a sound, a tempo, or the track's end.
struct TrackEvent {
    enum Kind : uint8_t { Sound, Tempo, End };
    uint64_t tick = 0;
    Kind kind = Sound;
    uint32_t tempo = 0;
    MidiEvent event;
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

// A meta event after its FF; a tempo or the end of the track becomes `e`'s kind.
bool read_meta(TrackReader& r, TrackEvent& e, bool& timed) {
    uint8_t type;
    uint32_t length;
    Bytes body;
    if (!r.byte(type) || type >= 0x80 || !r.number(length) || !r.take(length, body)) return false;
    const int fixed = fixed_meta_size(type);
    if (fixed >= 0 && length != uint32_t(fixed)) return false;
    timed = type == kMetaEndOfTrack || type == kMetaTempo;
    if (type == kMetaEndOfTrack) e.kind = TrackEvent::End;
    if (type != kMetaTempo) return true;
    e.kind = TrackEvent::Tempo;
    e.tempo = uint32_t(body[0]) << 16 | uint32_t(body[1]) << 8 | body[2];
    return e.tempo != 0;
}

// A sysex event after its F0 or F7. Whole messages are kept for the
// synthesizer; packets of a divided one and escapes are not.
bool read_sysex(TrackReader& r, uint8_t status, TrackEvent& e, std::vector<uint8_t>& store, bool& kept) {
    uint32_t length;
    Bytes body;
    if (!r.number(length) || !r.take(length, body)) return false;
    kept = status == kMidiSysex && !body.empty() && body.back() == kEndOfSysex;
    if (!kept) return true;
    e.event.status = kMidiSysex;
    e.event.sysex_at = uint32_t(store.size());
    e.event.sysex_size = uint32_t(body.size() - 1);
    store.insert(store.end(), body.begin(), body.end() - 1);
    return true;
}

// A channel message whose first data byte, in running status, is `first`.
bool read_channel(TrackReader& r, uint8_t status, std::optional<uint8_t> first, TrackEvent& e) {
    uint8_t data[2] = {};
    const int count = data_bytes_of(status);
    int i = 0;
    if (first) data[i++] = *first;
    for (; i < count; ++i)
        if (!r.data_byte(data[i])) return false;
    e.event.status = status;
    e.event.data1 = data[0];
    e.event.data2 = data[1];
    return true;
}

// One event at `r`, added to `out` unless it is one the sequence does not
// keep; `running` is the channel status in force.
bool read_event(TrackReader& r, uint64_t& tick, uint8_t& running, std::vector<TrackEvent>& out,
                std::vector<uint8_t>& sysex) {
    uint32_t delta;
    uint8_t status;
    if (!r.number(delta) || !r.byte(status)) return false;
    TrackEvent e;
    e.tick = tick + delta;
    bool keep = true;
    if (status < 0x80) {
        if (!running || !read_channel(r, running, status, e)) return false;
    } else if (status < 0xF0) {
        running = status;
        if (!read_channel(r, status, std::nullopt, e)) return false;
    } else if (status == kMeta) {
        if (!read_meta(r, e, keep)) return false;
    } else if (status == kMidiSysex || status == kSysexContinued) {
        if (!read_sysex(r, status, e, sysex, keep)) return false;
    } else {
        return false;  // system messages that do not belong in a file
    }
    tick = e.tick;
    if (keep) out.push_back(e);
    return true;
}

// Each event of one track, at its tick, up to its end-of-track event or
// its last event; what follows the end is not read. A track `cut` by the
// end of the file ends at its last whole event. Answers the number of
// events read, or nothing when the track is damaged.
std::optional<size_t> read_track(Bytes track, bool cut, std::vector<TrackEvent>& out, std::vector<uint8_t>& sysex) {
    TrackReader r(track);
    uint8_t running = 0;  // the last channel status
    uint64_t tick = 0;
    size_t events = 0;
    while (!r.done()) {
        const size_t kept = out.size();
        if (!read_event(r, tick, running, out, sysex)) {
            if (cut && r.ran_out()) break;
            return std::nullopt;
        }
        ++events;
        if (out.size() > kept && out.back().kind == TrackEvent::End) break;
    }
    return events;
}

bool valid_division(uint16_t division) {
    if (division == 0) return false;
    if (!(division & 0x8000)) return true;
    const int frames = -int(int8_t(division >> 8));
    const bool known_rate = frames == 24 || frames == 25 || frames == 29 || frames == 30;
    return known_rate && (division & 0xFF) != 0;
}

// Ticks to microseconds: by the tempo in force with a metrical division,
// at a fixed rate with an SMPTE one (frames a second, ticks a frame).
class TempoClock {
public:
    explicit TempoClock(uint16_t division) : smpte_(division & 0x8000) {
        if (!smpte_) {
            num_ = kDefaultTempo;
            den_ = division;
            return;
        }
        const uint64_t frames = uint64_t(-int(int8_t(division >> 8))), ticks = division & 0xFF;
        num_ = frames == 29 ? 1001000000 : 1000000;  // 29 is 30000/1001 frames a second
        den_ = (frames == 29 ? 30000 : frames) * ticks;
    }
    uint64_t time_us(uint64_t tick) const {
        const unsigned __int128 since = (unsigned __int128)(tick - base_tick_) * num_ / den_;
        return std::min(base_us_ + uint64_t(std::min<unsigned __int128>(since, kMaxLengthUs)), kMaxLengthUs + 1);
    }
    void set_tempo(uint64_t tick, uint32_t us_per_quarter) {
        if (smpte_) return;
        base_us_ = time_us(tick);
        base_tick_ = tick;
        num_ = us_per_quarter;
    }

private:
    bool smpte_;
    uint64_t num_ = 0, den_ = 1;  // microseconds a tick, as a fraction
    uint64_t base_tick_ = 0, base_us_ = 0;
};

// Places `events`, in tick order, from `start_us` on; answers the time of the last.
uint64_t place(const std::vector<TrackEvent>& events, uint16_t division, uint64_t start_us, MidiSequence& out) {
    TempoClock clock(division);
    uint64_t last = start_us;
    for (const TrackEvent& e : events) {
        last = std::min(start_us + clock.time_us(e.tick), kMaxLengthUs + 1);  // past the limit: refused
        if (e.kind == TrackEvent::Tempo) clock.set_tempo(e.tick, e.tempo);
        if (e.kind != TrackEvent::Sound) continue;
        out.events.push_back(e.event);
        out.events.back().time_us = last;
    }
    return last;
}

struct Header {
    uint16_t format = 0, tracks = 0, division = 0;
};

// The declared tracks of `smf` that it holds, each read into `tracks`;
// chunks of other kinds are skipped, and what follows the last declared
// track is not read. The first track must hold a whole event.
bool read_tracks(Bytes smf, const Header& h, std::vector<std::vector<TrackEvent>>& tracks, MidiSequence& out) {
    const uint64_t header = be32(&smf[4]);
    for (uint64_t at = 8 + header; tracks.size() < h.tracks && at <= smf.size() && smf.size() - at >= 8;) {
        const uint64_t size = be32(&smf[at + 4]), room = smf.size() - at - 8;
        const bool cut = size > room;
        if (has_tag(&smf[at], "MTrk")) {
            tracks.emplace_back();
            const std::optional<size_t> events =
                read_track(smf.subspan(at + 8, std::min(size, room)), cut, tracks.back(), out.sysex);
            if (!events || (tracks.size() == 1 && *events == 0)) return false;
        }
        if (cut) break;
        at += 8 + size;
    }
    return !tracks.empty();
}

// "MThd" and its tracks, as a sequence.
bool read_smf(Bytes smf, MidiSequence& out) {
    if (smf.size() < 14 || !has_tag(smf.data(), "MThd")) return false;
    const uint32_t header = be32(&smf[4]);
    if (header < 6 || header > smf.size() - 8) return false;
    const Header h{be16(&smf[8]), be16(&smf[10]), be16(&smf[12])};
    if (h.format > 2 || h.tracks == 0 || !valid_division(h.division)) return false;
    std::vector<std::vector<TrackEvent>> tracks;
    if (!read_tracks(smf, h, tracks, out)) return false;
    if (h.format == 2) {
        for (const auto& t : tracks) out.length_us = place(t, h.division, out.length_us, out);
    } else {
        std::vector<TrackEvent> merged;
        for (const auto& t : tracks) merged.insert(merged.end(), t.begin(), t.end());
        std::stable_sort(merged.begin(), merged.end(),
                         [](const TrackEvent& a, const TrackEvent& b) { return a.tick < b.tick; });
        out.length_us = place(merged, h.division, 0, out);
    }
    return out.length_us <= kMaxLengthUs;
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

MCIERROR read_midi_file(const ByteSource& src, MidiSequence& out) {
    out = {};
    uint8_t head[4];
    const bool plain = src.read_exact(0, head) && has_tag(head, "MThd");
    if (!plain && !is_riff_form(src, "RMID")) return MCIERR_ORV_NOT_MIDI;

    Chunk whole{{}, 0, src.size()};
    std::optional<Chunk> smf = plain ? whole : rmid_data(src);
    if (!smf || smf->size > kMaxFileBytes) return MCIERR_INVALID_FILE;
    std::vector<uint8_t> bytes(smf->size);
    if (!src.read_exact(smf->body, bytes)) return MCIERR_INVALID_FILE;
    if (read_smf(bytes, out)) return 0;
    out = {};
    return MCIERR_INVALID_FILE;
}

MCIERROR check_midi(const ByteSource& src) {
    MidiSequence sequence;
    return read_midi_file(src, sequence);
}

}  // namespace orv::mm
