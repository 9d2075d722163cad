// The picture format of an AVI's first video stream, as its bitmap header
// ("strf" of a "vids" stream) gives it: what the bridge for uncompressed
// DIB video needs that the demuxer does not pass on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/formats/byte_source.h"

namespace orv::mm {

struct DibFormat {
    int32_t width = 0;
    int32_t height = 0;  // negative for rows stored top-down
    uint16_t bit_count = 0;
    uint32_t compression = 0;  // 0 for uncompressed RGB
    // The colour table as 0xAARRGGBB, opaque; entries the header lacks are black.
    std::array<uint32_t, 256> palette{};

    bool uncompressed() const { return compression == 0; }
    bool palettized() const { return uncompressed() && bit_count == 8; }
};

// The first video stream's bitmap header, when the file has one whole.
std::optional<DibFormat> read_dib_format(const ByteSource& src);

}  // namespace orv::mm
