/*
 * Merges seeks into one waiting seek, kept in milliseconds within 32 bits so that take() can
 * narrow it to LONG without loss. Taking it empties the slot, so the next request counts as first
 * again.
 */
#include "platform/bus/seek_request.h"

#include <algorithm>
#include <limits>

namespace orv::bus {

namespace {

// Far enough for any item, near enough that sums never overflow.
constexpr int64_t kFarMs = std::numeric_limits<int32_t>::max();

int64_t bounded_ms(int64_t us) { return std::clamp<int64_t>(us / 1000, -kFarMs, kFarMs); }

}  // namespace

bool SeekRequest::by(DWORD item, int64_t offset_us) { return add(item, true, bounded_ms(offset_us)); }

bool SeekRequest::to(DWORD item, int64_t point_us) { return add(item, false, bounded_ms(point_us)); }

bool SeekRequest::add(DWORD item, bool relative, int64_t ms) {
    bool first = !waiting_;
    if (waiting_ && item == item_ && relative) {
        // relative_ stays as it was: an offset of -7000 after a point of 5000 gives the point
        // -2000, which the check below raises to 0.
        ms_ = std::clamp<int64_t>(ms_ + ms, -kFarMs, kFarMs);  // an offset moves on from what waits
    } else {
        item_ = item;
        relative_ = relative;
        ms_ = ms;
    }
    if (!relative_) ms_ = std::max<int64_t>(ms_, 0);
    waiting_ = true;
    return first;
}

std::optional<MEDIACONTROLSEEK> SeekRequest::take() {
    if (!waiting_) return std::nullopt;
    waiting_ = false;
    return MEDIACONTROLSEEK{item_, relative_ ? TRUE : FALSE, LONG(ms_)};
}

}  // namespace orv::bus
