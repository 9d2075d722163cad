// What the benchmarks share: a monotonic clock in milliseconds, medians, and
// the tone they play.
#pragma once

#include <time.h>
#include <unistd.h>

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

// Starts `args` with the write end of `sink` as fd 3 and of `out` as its
// standard output; `audio_sink`, when given, as the player's audio sink.
inline pid_t spawn_with_sink(std::vector<std::string> args, const int sink[2], const int out[2],
                             const char* audio_sink = nullptr) {
    constexpr int kSinkFd = 3;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(sink[1], kSinkFd);
        dup2(out[1], STDOUT_FILENO);
        for (int fd : {sink[0], sink[1], out[0], out[1]})
            if (fd > kSinkFd) close(fd);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (audio_sink) setenv("ORVELLINE_AUDIO_SINK", audio_sink, 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

}  // namespace bench
