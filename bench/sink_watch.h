// What the seek benchmarks share: a reader of the sink's pipe that notes the
// first loud sample after it is armed, a message pump that waits for it, and
// the seek command.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/bench_util.h"
#include "platform/platform.h"

namespace bench {

constexpr int kLoud = 300;  // of 32767: above the converter's dither in the silence

// Reads the sink's pipe of 16-bit samples: the first loud sample after each arming.
struct SinkWatch {
    int fd = -1;
    std::atomic<bool> armed{false};
    std::atomic<double> loud_at{0};
    std::atomic<bool> done{false};

    void run() {
        std::vector<int16_t> buf(4096);
        pollfd p{fd, POLLIN, 0};
        while (!done) {
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = read(fd, buf.data(), buf.size() * sizeof(int16_t));
            if (n <= 0) break;
            if (!armed || loud_at != 0) continue;
            for (ssize_t i = 0; i < n / ssize_t(sizeof(int16_t)); ++i)
                if (std::abs(int(buf[size_t(i)])) > kLoud) {
                    loud_at = now_ms();
                    break;
                }
        }
    }
};

// Handles the messages of the device's window while waiting, woken by a
// timer on a window of its own.
inline void pump_for(double ms, const std::function<bool()>& done = {}) {
    static HWND poller = CreateWindowExA(0, "static", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetTimer(poller, 1, 2, nullptr);
    const double until = now_ms() + ms;
    MSG m;
    while (now_ms() < until && !(done && done()) && GetMessageA(&m, nullptr, 0, 0)) DispatchMessageA(&m);
    KillTimer(poller, 1);
}

inline MCIERROR seek_to(MCIDEVICEID id, DWORD ms) {
    MCI_SEEK_PARMS p{};
    p.dwTo = ms;
    return mciSendCommandA(id, MCI_SEEK, MCI_TO, DWORD_PTR(&p));
}

}  // namespace bench
