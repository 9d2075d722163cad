/*
 * Reads at an offset from memory or a descriptor, giving a short count where the bytes end.
 */
#include "platform/formats/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace orv::mm {

size_t MemorySource::read_at(uint64_t offset, std::span<uint8_t> out) const {
    if (offset >= bytes_.size() || out.empty()) return 0;
    // The offset is below the size here, so the subtraction cannot wrap: 4 bytes asked at 8 of 10
    // give 2.
    size_t n = std::min<uint64_t>(out.size(), bytes_.size() - offset);
    std::memcpy(out.data(), bytes_.data() + offset, n);
    return n;
}

size_t FileSource::read_at(uint64_t offset, std::span<uint8_t> out) const {
    size_t done = 0;
    while (done < out.size()) {
        ssize_t got = pread(fd_, out.data() + done, out.size() - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // End of file and errors both stop here, keeping what was read.
        if (got <= 0) break;
        done += size_t(got);
    }
    return done;
}

}  // namespace orv::mm
