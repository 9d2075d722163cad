// The format tags of the wave codings we know.
#pragma once

#include <cstdint>

namespace orv::mm::wave_tag {

constexpr uint16_t kPcm = 1, kMsAdpcm = 2, kFloat = 3, kAlaw = 6, kMulaw = 7, kImaAdpcm = 0x11;
constexpr uint16_t kYamahaAdpcm = 0x20, kGsm = 0x31, kMsnAudio = 0x32, kG726 = 0x45, kMpeg = 0x50, kMp3 = 0x55;
constexpr uint16_t kG722 = 0x28F, kSwfAdpcm = 0x5346;
constexpr uint16_t kExtensible = 0xFFFE;  // the plain tag follows in the sub-format

}  // namespace orv::mm::wave_tag
