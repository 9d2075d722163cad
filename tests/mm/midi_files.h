// Standard MIDI Files laid out by hand, as other writers lay them out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/mm/media_files.h"

namespace orv::testing {

inline std::string midi_be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A track's events, each given `delta` ticks after the one before it.
class MidiTrack {
public:
    MidiTrack& event(uint32_t delta, std::initializer_list<int> bytes) {
        int shift = 28;
        while (shift && !(delta >> shift)) shift -= 7;
        for (; shift; shift -= 7) events_.push_back(char(0x80 | ((delta >> shift) & 0x7F)));
        events_.push_back(char(delta & 0x7F));
        for (int b : bytes) events_.push_back(char(b));
        return *this;
    }
    MidiTrack& tempo(uint32_t delta, uint32_t us_per_quarter) {
        return event(delta, {0xFF, 0x51, 3, int(us_per_quarter >> 16), int((us_per_quarter >> 8) & 0xFF),
                             int(us_per_quarter & 0xFF)});
    }
    // The end-of-track event comes `delta` ticks after the last (0 unless said).
    MidiTrack& ends(uint32_t delta) {
        end_ = delta;
        return *this;
    }
    // No end-of-track event, as some writers leave it.
    MidiTrack& unended() {
        ended_ = false;
        return *this;
    }
    // `bytes` after the end-of-track event, inside the track.
    MidiTrack& then(const std::string& bytes) {
        after_ = bytes;
        return *this;
    }
    std::string chunk() const {
        MidiTrack closed = *this;
        if (ended_) closed.event(end_, {0xFF, 0x2F, 0});
        closed.events_ += after_;
        return "MTrk" + midi_be32(uint32_t(closed.events_.size())) + closed.events_;
    }

private:
    std::string events_, after_;
    uint32_t end_ = 0;
    bool ended_ = true;
};

inline std::string smf_file(int format, uint16_t division, const std::vector<MidiTrack>& tracks) {
    std::string s = "MThd" + midi_be32(6);
    for (int v : {format, int(tracks.size()), int(division)}) s += {char(v >> 8), char(v & 0xFF)};
    for (const MidiTrack& t : tracks) s += t.chunk();
    return s;
}

// `smf` with its header claiming `tracks` tracks, whatever it holds.
inline std::string declaring_tracks(std::string smf, int tracks) {
    smf[10] = char(tracks >> 8);
    smf[11] = char(tracks & 0xFF);
    return smf;
}

// `smf` without its last `bytes` bytes, as a download cut off leaves it.
inline std::string cut_short(std::string smf, size_t bytes) {
    smf.resize(smf.size() - std::min(bytes, smf.size()));
    return smf;
}

// `smf` wrapped in RIFF RMID.
inline std::string rmid_file(const std::string& smf) {
    std::string r = "RIFF";
    put32(r, uint32_t(12 + smf.size() + (smf.size() & 1)));
    r += "RMIDdata";
    put32(r, uint32_t(smf.size()));
    r += smf;
    if (smf.size() & 1) r += '\0';
    return r;
}

}  // namespace orv::testing
