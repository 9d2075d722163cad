// What the benchmarks share: a monotonic clock in milliseconds, medians, the
// tone they play, and starting and reading a child that plays into a pipe.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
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

// What a child wrote: when its first byte came on the sink (0: none), and its
// standard output.
struct ChildOutput {
    double first_sample_ms = 0;
    std::string reported;
};

// While a child is read: `on_news` runs after its first sample and after each
// piece of its standard output; `between` before each wait, which lasts at
// most `wait_ms` (-1: until the child writes).
struct ChildWatch {
    int wait_ms = -1;
    std::function<void(const ChildOutput&)> on_news;
    std::function<void()> between;
};

// Reads the child's sink pipe and standard output until it has closed both,
// then closes them; what comes on the sink is dropped.
inline ChildOutput read_child(int sink_fd, int out_fd, const ChildWatch& watch = {}) {
    ChildOutput o;
    std::vector<char> buf(1 << 16);
    pollfd fds[2] = {{sink_fd, POLLIN, 0}, {out_fd, POLLIN, 0}};
    int open_fds = 2;
    while (open_fds > 0) {
        if (watch.between) watch.between();
        if (poll(fds, 2, watch.wait_ms) < 0) break;
        for (pollfd& f : fds) {
            if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(f.fd, buf.data(), buf.size());
            bool news = false;
            if (n <= 0) {
                close(f.fd);
                f.fd = -1;
                --open_fds;
            } else if (f.fd == sink_fd && o.first_sample_ms == 0) {
                o.first_sample_ms = now_ms();
                news = true;
            } else if (f.fd == out_fd) {
                o.reported.append(buf.data(), size_t(n));
                news = true;
            }
            if (news && watch.on_news) watch.on_news(o);
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    return o;
}

// A folder of `files` four-byte files named Track000000.WAV and on, made
// in an order unlike their names'.
inline void make_wave_folder(const std::string& dir, int files) {
    std::filesystem::create_directories(dir);
    int at = open(dir.c_str(), O_DIRECTORY | O_RDONLY);
    char name[64];
    for (int i = 0; i < files; ++i) {
        std::snprintf(name, sizeof name, "Track%06d.WAV", int((long(i) * 7919) % files));
        int fd = openat(at, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, "RIFF", 4) != 4) std::fprintf(stderr, "cannot write %s\n", name);
        if (fd >= 0) close(fd);
    }
    close(at);
}

// The floor for listing such a folder: `find DIR -maxdepth 1 -iname '*.wav' -size +0 | sort`.
inline double find_sort_ms(const std::string& dir) {
    std::string cmd = "find '" + dir + "' -maxdepth 1 -iname '*.wav' -size +0 | sort >/dev/null";
    double start = now_ms();
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "find failed\n");
    return now_ms() - start;
}

// The floor for listing such a folder with each file's size:
// `find DIR -maxdepth 1 -type f -printf '%s %f\n' | sort`.
inline double find_sizes_sort_ms(const std::string& dir) {
    std::string cmd = "find '" + dir + "' -maxdepth 1 -type f -printf '%s %f\\n' | sort >/dev/null";
    double start = now_ms();
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "find failed\n");
    return now_ms() - start;
}

// Polls the device once a second, as the player does, until it has stopped;
// for a video, the messages of its window are handled between.
inline void wait_until_stopped(MCIDEVICEID id, bool video) {
    auto stopped = [id] {
        MCI_STATUS_PARMS s{};
        s.dwItem = MCI_STATUS_MODE;
        mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, DWORD_PTR(&s));
        return s.dwReturn == MCI_MODE_STOP;
    };
    if (!video) {
        while (!stopped()) sleep(1);
        return;
    }
    HWND poller = CreateWindowExA(0, "static", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetTimer(poller, 1, 1000, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) && !(msg.message == WM_TIMER && stopped())) DispatchMessageA(&msg);
    DestroyWindow(poller);
}

inline LRESULT CALLBACK host_proc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, m, wp, lp);
}

// A program of one 400 x 300 window, whose handle goes to `main`, that runs
// until the window is destroyed.
inline int run_host_window(HWND& main, HBRUSH background = nullptr) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = host_proc;
    wc.hbrBackground = background;
    wc.lpszClassName = "benchhost";
    RegisterClassExA(&wc);
    main = CreateWindowExA(0, "benchhost", "Bench", WS_OVERLAPPED, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(main, SW_SHOW);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
    return 0;
}

}  // namespace bench
