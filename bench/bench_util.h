// What the benchmarks share: a monotonic clock in milliseconds, medians, and
// the tone they play.
#pragma once

#include <time.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/mm/media_files.h"

namespace bench {

inline double now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A 440 Hz tone of `seconds`, 16-bit stereo at 44100 Hz.
inline void write_tone_wave(const std::string& path, int seconds) {
    const orv::testing::WaveFormat format{1, 2, 44100, 16};
    std::string data;
    for (unsigned i = 0; i < format.rate * unsigned(seconds); ++i) {
        unsigned v = unsigned(int(8000 * std::sin(i * 2 * M_PI * 440 / format.rate))) & 0xFFFF;
        orv::testing::put16(data, v), orv::testing::put16(data, v);
    }
    orv::testing::write_file(path, orv::testing::wave_bytes(format, data));
}

}  // namespace bench
