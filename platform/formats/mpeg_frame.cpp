#include "platform/formats/mpeg_frame.h"

#include <algorithm>

namespace orv::mm {
namespace {

constexpr uint64_t kSearched = 4096;

// Kilobits a second by bit-rate index: MPEG-1 layers I, II, III, then
// MPEG-2 and 2.5 layer I, then their layers II and III.
constexpr uint16_t kRates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};

// The bit rate a four-byte frame header gives, or 0.
uint32_t header_bit_rate(const uint8_t* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3, index = h[2] >> 4;
    if (version == 1 || layer == 0 || index == 15 || ((h[2] >> 2) & 3) == 3) return 0;
    const int layer_row = 3 - layer;  // I, II, III
    const int row = version == 3 ? layer_row : std::min(layer_row, 1) + 3;
    return kRates[row][index] * 1000u;
}

}  // namespace

std::optional<uint32_t> mpeg_bit_rate(const ByteSource& src, uint64_t offset, uint64_t size) {
    uint8_t bytes[kSearched];
    const size_t got = src.read_at(offset, std::span(bytes, std::min(size, kSearched)));
    for (size_t i = 0; i + 4 <= got; ++i)
        if (uint32_t rate = header_bit_rate(bytes + i)) return rate;
    return std::nullopt;
}

}  // namespace orv::mm
