#include "platform/modules/dbus/seek_watch.h"

#include <algorithm>

#include "platform/modules/dbus/mpris_properties.h"

namespace orv::bus {

namespace {

// How far the position may stray from where the clock takes it: the
// window's progress timer and the device's own clock drift that little.
constexpr int64_t kToleranceMs = 500;

}  // namespace

SeekWatch::SeekWatch(const MEDIACONTROLSTATE& first) {
    if (!has_item(first)) return;
    item_ = first.dwItem;
    position_ = first.dwPosition;
    seeks_ = first.dwSeeks;
    playing_ = first.nStatus == MCS_PLAYING;
}

bool SeekWatch::jumped(const MEDIACONTROLSTATE& s, uint64_t now_ms) {
    if (!has_item(s)) return false;
    bool jump;
    if (s.dwItem != item_) {
        jump = item_ != 0;
    } else if (s.dwSeeks != seeks_) {
        jump = true;
    } else if (!timed_) {
        jump = false;
    } else {
        int64_t expected = int64_t(position_) + (playing_ ? int64_t(now_ms - at_ms_) : 0);
        if (s.dwLength) expected = std::min(expected, int64_t(s.dwLength));  // it stops at the end
        int64_t off = int64_t(s.dwPosition) - expected;
        jump = off > kToleranceMs || off < -kToleranceMs;
    }
    item_ = s.dwItem;
    position_ = s.dwPosition;
    seeks_ = s.dwSeeks;
    playing_ = s.nStatus == MCS_PLAYING;
    timed_ = true;
    at_ms_ = now_ms;
    return jump;
}

}  // namespace orv::bus
