// Whether an AVI's index ("idx1") names the chunks that stand where it
// points: a demuxer that trusts an index that does not times the streams by
// it, and reads the wrong bytes.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/formats/byte_source.h"

namespace orv::mm {

// The offset of the "idx1" chunk of a RIFF AVI when an entry of it (of a
// bounded sample spread over the index) does not point at a chunk of the
// id and size it names; nothing when the index holds, or there is none.
std::optional<uint64_t> misleading_avi_index(const ByteSource& src);

}  // namespace orv::mm
