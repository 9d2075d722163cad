// A sound font laid by hand: one preset (bank 0, program 0) of one
// instrument that loops a 441 Hz sine, keyed to A4. Small enough to write
// in a test, complete enough for the synthesizer to load and play.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace orv::testing {

class SoundFontFile {
public:
    // Fields a test may spoil before bytes() lays the file out.
    int version = 2;
    uint16_t preset_bag = 0;      // the preset's first zone
    uint16_t sample_id = 0;       // the instrument zone's sample
    uint32_t sample_end = kFrames;  // in frames
    bool with_shdr = true;

    static constexpr uint32_t kFrames = 1000;

    std::string bytes() const {
        std::string info = chunk("ifil", le16(uint16_t(version)) + le16(1)) + chunk("isng", std::string("EMU8000\0", 8)) +
                           chunk("INAM", std::string("Sine\0\0", 6));
        std::string samples;
        for (uint32_t i = 0; i < kFrames + 46; ++i)  // and the 46 silent frames that close a sample
            samples += le16(uint16_t(int16_t(i < kFrames ? std::lround(12000 * std::sin(2 * M_PI * i / 100.0)) : 0)));
        std::string pdta = chunk("phdr", name("Sine") + le16(0) + le16(0) + le16(preset_bag) + zeros(12) +
                                             name("EOP") + zeros(4) + le16(1) + zeros(12)) +
                           chunk("pbag", le16(0) + le16(0) + le16(1) + le16(0)) + chunk("pmod", zeros(10)) +
                           chunk("pgen", le16(41) + le16(0) + zeros(4)) +
                           chunk("inst", name("Sine") + le16(0) + name("EOI") + le16(1)) +
                           chunk("ibag", le16(0) + le16(0) + le16(2) + le16(0)) + chunk("imod", zeros(10)) +
                           chunk("igen", le16(54) + le16(1) + le16(53) + le16(sample_id) + zeros(4));
        if (with_shdr)
            pdta += chunk("shdr", name("Sine") + le32(0) + le32(sample_end) + le32(100) + le32(900) + le32(44100) +
                                      std::string(1, char(69)) + std::string(1, '\0') + le16(0) + le16(1) +
                                      name("EOS") + zeros(26));
        return chunk("RIFF", "sfbk" + list("INFO", info) + list("sdta", chunk("smpl", samples)) + list("pdta", pdta));
    }

private:
    static std::string le16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
    static std::string le32(uint32_t v) { return le16(uint16_t(v & 0xFFFF)) + le16(uint16_t(v >> 16)); }
    static std::string zeros(size_t n) { return std::string(n, '\0'); }
    static std::string name(const char* s) { return (std::string(s) + zeros(20)).substr(0, 20); }
    static std::string chunk(const char* id, const std::string& body) {
        return std::string(id, 4) + le32(uint32_t(body.size())) + body + zeros(body.size() & 1);
    }
    static std::string list(const char* form, const std::string& body) { return chunk("LIST", form + body); }
};

}  // namespace orv::testing
