// Files as other programs write them (sox, ffmpeg, abc2midi), and what
// ffmpeg decodes from them as the reference a played file is held to.
#pragma once

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"

extern char** environ;

namespace orv::testing {

// Starts `argv` (looked up on PATH, no shell) with no input and its standard
// output on `out` (-1: none); its process id, or 0 when it could not start.
inline pid_t start_tool(const std::vector<std::string>& argv, int out = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// Runs `argv` (looked up on PATH, no shell) and returns what it printed on
// its standard output, or nothing when it could not start or failed.
inline std::optional<std::string> run_tool(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    pid_t pid = start_tool(argv, out[1]);
    close(out[1]);
    std::string printed;
    char buf[65536];
    for (ssize_t n; pid && (n = read(out[0], buf, sizeof buf)) != 0;)
        if (n > 0) printed.append(buf, size_t(n));
        else if (errno != EINTR) break;
    close(out[0]);
    if (!pid) return std::nullopt;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return printed;
}

inline bool have_tool(const std::string& name) { return run_tool({"sh", "-c", "command -v " + name}).has_value(); }

// What ffmpeg decodes from the first audio stream of `path` as float
// samples, converted as `conversion` asks; nothing when ffmpeg refuses it.
inline std::optional<std::vector<float>> ffmpeg_floats(const std::string& path, std::vector<std::string> conversion) {
    std::vector<std::string> argv{"ffmpeg", "-v", "error", "-nostdin", "-i", path, "-map", "0:a:0"};
    argv.insert(argv.end(), conversion.begin(), conversion.end());
    argv.insert(argv.end(), {"-f", "f32le", "-"});
    auto raw = run_tool(argv);
    if (!raw || raw->empty()) return std::nullopt;
    std::vector<float> samples(raw->size() / sizeof(float));
    std::memcpy(samples.data(), raw->data(), samples.size() * sizeof(float));
    return samples;
}

// The sound as mono float samples at `rate`.
inline std::optional<std::vector<float>> ffmpeg_decode(const std::string& path, int rate = 48000) {
    return ffmpeg_floats(path, {"-ac", "1", "-ar", std::to_string(rate)});
}

// The samples themselves: every channel, at the file's own rate.
inline std::optional<std::vector<float>> ffmpeg_decode_float(const std::string& path) {
    return ffmpeg_floats(path, {});
}

// How long the pictures ffmpeg decodes from the first video stream of
// `path` last (from the first frame's start to the last one's end); nothing
// when it refuses the file.
inline std::optional<double> ffmpeg_video_seconds(const std::string& path) {
    auto frames = run_tool({"ffmpeg", "-v", "error", "-nostdin", "-i", path, "-map", "0:v:0", "-f", "framecrc", "-"});
    if (!frames) return std::nullopt;
    long tb_num = 0, tb_den = 0, start = -1, end = -1;
    size_t at = 0;
    for (size_t eol; (eol = frames->find('\n', at)) != std::string::npos; at = eol + 1) {
        const std::string line = frames->substr(at, eol - at);
        long stream = 0, dts = 0, pts = 0, duration = 0;
        if (std::sscanf(line.c_str(), "#tb 0: %ld/%ld", &tb_num, &tb_den) == 2) continue;
        if (std::sscanf(line.c_str(), "%ld, %ld, %ld, %ld", &stream, &dts, &pts, &duration) != 4) continue;
        start = start < 0 ? pts : std::min(start, pts);
        end = std::max(end, pts + duration);
    }
    if (end < 0 || tb_den <= 0) return std::nullopt;
    return double(end - start) * double(tb_num) / double(tb_den);
}

// The colour (0xRRGGBB) ffmpeg decodes at (x, y) of the picture shown at
// `seconds` into the first video stream of `path`; nothing when it refuses.
inline std::optional<uint32_t> ffmpeg_pixel(const std::string& path, double seconds, int x, int y) {
    auto rgb = run_tool({"ffmpeg", "-v", "error", "-nostdin", "-ss", std::to_string(seconds), "-i", path, "-map",
                         "0:v:0", "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    auto size = run_tool({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width",
                          "-of", "csv=p=0", path});
    if (!rgb || !size) return std::nullopt;
    const size_t at = (size_t(y) * size_t(std::atoi(size->c_str())) + size_t(x)) * 3;
    if (at + 3 > rgb->size()) return std::nullopt;
    auto byte = [&](size_t i) { return uint32_t(uint8_t((*rgb)[at + i])); };
    return byte(0) << 16 | byte(1) << 8 | byte(2);
}

// A played length is held to the reference within 3% or 60 ms.
inline bool close_in_length(double seconds, double reference) {
    return std::fabs(seconds - reference) <= std::max(0.03 * reference, 0.060);
}

// The frequency of a steady tone, by its rising zero crossings.
inline double tone_frequency(const std::vector<float>& samples, int rate) {
    if (samples.size() < 2) return 0;
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (!crossings) first = i;
            last = i;
            ++crossings;
        }
    return crossings < 2 ? 0 : double(crossings - 1) * rate / double(last - first);
}

// The fundamental frequency of a steady sound, between `lowest` and
// `highest` Hz: the period at which the sound best matches itself (YIN's
// cumulative mean normalized difference), refined between samples. The
// harmonics of an instrument repeat within that period, so they neither add
// crossings nor move it, as they do tone_frequency's count. 0 for no period.
inline double fundamental_frequency(const std::vector<float>& samples, int rate, double lowest = 80,
                                    double highest = 2000) {
    const size_t min_lag = std::max<size_t>(2, size_t(rate / highest)), max_lag = size_t(rate / lowest) + 1;
    if (samples.size() < 2 * max_lag) return 0;
    const size_t span = std::min(samples.size() - max_lag - 1, size_t(rate) / 2);  // half a second compared
    std::vector<double> normalized(max_lag + 2, 1.0);
    double running = 0;
    for (size_t lag = 1; lag <= max_lag + 1; ++lag) {
        double d = 0;
        for (size_t i = 0; i < span; ++i) {
            const double e = double(samples[i]) - double(samples[i + lag]);
            d += e * e;
        }
        running += d;
        normalized[lag] = running > 0 ? d * double(lag) / running : 1.0;
    }
    // The first dip well below the average, at its lowest; else the lowest of all.
    size_t best = 0;
    for (size_t lag = min_lag; lag <= max_lag && !best; ++lag)
        if (normalized[lag] < 0.1) {
            while (lag + 1 <= max_lag && normalized[lag + 1] < normalized[lag]) ++lag;
            best = lag;
        }
    if (!best) {
        const auto from = normalized.begin() + ptrdiff_t(min_lag), to = normalized.begin() + ptrdiff_t(max_lag + 1);
        best = size_t(std::min_element(from, to) - normalized.begin());
    }
    const double a = normalized[best - 1], b = normalized[best], c = normalized[best + 1];
    const double curve = a - 2 * b + c;
    const double period = double(best) + (curve > 0 ? 0.5 * (a - c) / curve : 0.0);
    return normalized[best] < 0.5 ? rate / period : 0;
}

// The frequency of each `window_ms` stretch of `samples`, one after another.
inline std::vector<double> window_frequencies(const std::vector<float>& samples, int rate, int window_ms = 10) {
    const size_t window = size_t(rate) * size_t(window_ms) / 1000;
    std::vector<double> out;
    for (size_t at = 0; at + window <= samples.size(); at += window)
        out.push_back(tone_frequency({samples.begin() + ptrdiff_t(at), samples.begin() + ptrdiff_t(at + window)}, rate));
    return out;
}

// The amplitude of the `frequency` component of `samples` (Goertzel).
inline double tone_level(const std::vector<float>& samples, int rate, double frequency) {
    if (samples.empty()) return 0;
    const double w = 2 * M_PI * frequency / rate, k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float v : samples) {
        const double s0 = v + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / double(samples.size());
}

// The stretch [from_ms, to_ms) of samples at `rate`, cut to what there is.
inline std::vector<float> stretch(const std::vector<float>& samples, int rate, double from_ms, double to_ms) {
    auto at = [&](double ms) { return std::min(samples.size(), size_t(std::max(0.0, ms) * rate / 1000)); };
    return {samples.begin() + ptrdiff_t(at(from_ms)), samples.begin() + ptrdiff_t(at(to_ms))};
}

// The sink description that appends what a device plays, as raw mono float
// samples at `rate`, to the file open on `fd` (with O_APPEND): what played
// before and after a seek, in order, as no file sink keeps it.
inline std::string mono_float_append_sink(int fd, int rate = 48000) {
    return "audioconvert ! audioresample ! audio/x-raw,format=F32LE,channels=1,rate=" + std::to_string(rate) +
           " ! fdsink sync=true fd=" + std::to_string(fd);
}

// The same, every channel at the stream's own rate: the samples themselves.
inline std::string float_append_sink(int fd) {
    return "audioconvert ! audio/x-raw,format=F32LE ! fdsink sync=true fd=" + std::to_string(fd);
}

// The raw float samples of a file.
inline std::vector<float> read_floats(const std::string& native) {
    const std::string raw = read_file(native);
    std::vector<float> samples(raw.size() / sizeof(float));
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
    return samples;
}

// The sink description that writes what a device plays as mono float
// samples at `rate` into the wave file `native`.
inline std::string mono_float_sink(const std::string& native, int rate = 48000) {
    return "audioconvert ! audioresample ! audio/x-raw,format=F32LE,channels=1,rate=" + std::to_string(rate) +
           " ! wavenc ! filesink location=" + native;
}

// The sink description that writes what a device plays as float samples,
// every channel at the stream's own rate, into the wave file `native`.
inline std::string float_sink(const std::string& native) {
    return "audioconvert ! audio/x-raw,format=F32LE ! wavenc ! filesink location=" + native;
}

// What a device did with a file: the open's result, the length it reported
// and the samples that reached a mono_float_sink.
struct Played {
    MCIERROR open_error = 0;
    bool ended = false;  // stopped at its end within the bound
    double open_ms = 0;  // how long the open held the calling thread
    DWORD length_ms = 0;
    std::vector<float> samples;
};

// Opens `element` as a device of `type`, plays it to its end into the sink
// file `sink_native` (which use_audio_sink(mono_float_sink(...)) names), and
// reads back what arrived; `while_playing` runs once play has started. Not
// `ended` when it still played after `max_ms`.
inline Played play_through(const char* type, const std::string& element, const std::string& sink_native,
                           int max_ms = 60000, const std::function<void(MCIDEVICEID)>& while_playing = {}) {
    Played p;
    MCIDEVICEID id = 0;
    const auto start = std::chrono::steady_clock::now();
    p.open_error = open_device(type, element, id);
    p.open_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("open of %s as %s held the thread %.1f ms\n", element.c_str(), type, p.open_ms);
    if (p.open_error) return p;
    set_milliseconds(id);
    p.length_ms = DWORD(status(id, MCI_STATUS_LENGTH));
    play(id);
    if (while_playing) while_playing(id);
    p.ended = eventually([&] { return status(id, MCI_STATUS_MODE) == MCI_MODE_STOP; }, max_ms);
    command(id, MCI_CLOSE);  // the sink finishes its file
    const std::string data = read_wave(sink_native).data;
    p.samples.resize(data.size() / sizeof(float));
    std::memcpy(p.samples.data(), data.data(), p.samples.size() * sizeof(float));
    return p;
}

}  // namespace orv::testing
