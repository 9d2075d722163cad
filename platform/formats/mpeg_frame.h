// The header of an MPEG audio frame: enough of it to time a constant-rate
// stream whose container does not say how long it is.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/formats/byte_source.h"

namespace orv::mm {

// The bit rate of the first valid frame header within the first few
// kilobytes of [offset, offset + size); nothing when there is none or its
// rate is "free".
std::optional<uint32_t> mpeg_bit_rate(const ByteSource& src, uint64_t offset, uint64_t size);

}  // namespace orv::mm
