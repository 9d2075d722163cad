// A wave file of 2.2 GB (a sparse file: a tone for its first three and last
// twenty seconds, silence between): from the open to the device opened, from
// play to the position moving and to the first sound at the sink, and from a
// seek near its end to the sound from there. Prints figures only.
#include <fcntl.h>
#include <gst/gst.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_util.h"
#include "bench/sink_watch.h"
#include "platform/fs/path_mapping.h"
#include "platform/platform.h"
#include "tests/mm/media_files.h"

namespace {

using bench::now_ms;

// Builds the sparse wave, plays it through the MCI wave device and times when its sound leaves the
// sink. The sink is an fdsink on a pipe; a reader thread runs the SinkWatch on the other end,
// which sets loud_at while armed is set. The main thread sends the commands, pumps messages and
// compares loud_at with its own now_ms times. The sink is named and the reader started before the
// device is opened.
constexpr uint32_t kRate = 44100, kFrameBytes = 4;  // 16-bit stereo
// Rounded to whole frames. Above 2^31 but below 2^32, it still fits the header's 32-bit size
// fields; it makes 547,500,000 frames, about 12,415 s.
constexpr uint64_t kDataBytes = 2190000000ull / kFrameBytes * kFrameBytes;
constexpr uint32_t kToneHead = 3, kToneTail = 20;  // seconds
constexpr int kSeeks = 12;
constexpr double kWaitMs = 10000;

// `seconds` of the tone at `frame` of the data starting at `data`.
void write_tone(int fd, uint64_t data, uint64_t frame, uint32_t seconds) {
    std::string tone;
    for (uint32_t i = 0; i < kRate * seconds; ++i) {
        // The mask keeps the low 16 bits of a negative sample, its two's complement form: -1
        // becomes 0xFFFF.
        const uint32_t v = uint32_t(int(8000 * std::sin(i * 2 * M_PI * 440 / kRate))) & 0xFFFF;
        orv::testing::put16(tone, v), orv::testing::put16(tone, v);
    }
    if (pwrite(fd, tone.data(), tone.size(), off_t(data + frame * kFrameBytes)) != ssize_t(tone.size()))
        std::fprintf(stderr, "could not write the tone\n");
}

bool write_large_wave(const std::string& path) {
    // The header is made for no data and its sizes are patched in: the RIFF size at byte 4 is the
    // data plus 36, the data size is at byte 40.
    std::string head = orv::testing::wave_bytes({1, 2, kRate, 16}, ""), riff_size, data_size;
    orv::testing::put32(riff_size, uint32_t(36 + kDataBytes));
    orv::testing::put32(data_size, uint32_t(kDataBytes));
    head.replace(4, 4, riff_size).replace(40, 4, data_size);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = write(fd, head.data(), head.size()) == ssize_t(head.size()) &&
                         ftruncate(fd, off_t(head.size() + kDataBytes)) == 0;
    const uint64_t frames = kDataBytes / kFrameBytes;
    write_tone(fd, head.size(), 0, kToneHead);
    write_tone(fd, head.size(), frames - uint64_t(kRate) * kToneTail, kToneTail);
    close(fd);
    return written;
}

DWORD status_of(MCIDEVICEID id, DWORD item) {
    MCI_STATUS_PARMS p{};
    p.dwItem = item;
    mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, DWORD_PTR(&p));
    return DWORD(p.dwReturn);
}

}  // namespace

int main(int argc, char** argv) {
    gst_init(&argc, &argv);
    const std::string dir = (std::filesystem::temp_directory_path() / "orv-large-wave-bench").string();
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/large.wav";
    if (!write_large_wave(file)) {
        std::fprintf(stderr, "could not write %s\n", file.c_str());
        return 1;
    }
    int sink[2];
    if (pipe2(sink, O_CLOEXEC) != 0) return 1;
    bench::SinkWatch watch;
    watch.fd = sink[0];
    // With sync=true the sink keeps to the clock, so bytes reach the pipe when they are due to be
    // heard, not as fast as they are decoded.
    const std::string description = "audioconvert ! audioresample ! audio/x-raw,format=S16LE,channels=1,rate=" +
                                    std::to_string(kRate) + " ! fdsink sync=true fd=" + std::to_string(sink[1]);
    setenv("ORVELLINE_AUDIO_SINK", description.c_str(), 1);
    std::thread reader([&] { watch.run(); });

    MCI_OPEN_PARMSA o{};
    o.lpstrDeviceType = "waveaudio";
    const std::string element = orv::fs::to_windows(file).value_or(file);
    o.lpstrElementName = element.c_str();
    const double opening = now_ms();
    const MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, DWORD_PTR(&o));
    const double open_ms = now_ms() - opening;
    if (e) {
        char text[128];
        mciGetErrorStringA(e, text, sizeof text);
        std::fprintf(stderr, "open failed: %s\n", text);
        return 1;
    }
    MCI_SET_PARMS s{};
    s.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    mciSendCommandA(o.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT, DWORD_PTR(&s));
    const DWORD length = status_of(o.wDeviceID, MCI_STATUS_LENGTH);

    // Armed before the command is sent, so that sound arriving while it still runs is noted too.
    watch.armed = true;
    MCI_PLAY_PARMS p{};
    const double played = now_ms();
    mciSendCommandA(o.wDeviceID, MCI_PLAY, 0, DWORD_PTR(&p));
    double moved = 0;
    bench::pump_for(kWaitMs, [&] {
        // Zero means not seen yet, so only the first position above 0 sets the time.
        if (!moved && status_of(o.wDeviceID, MCI_STATUS_POSITION) > 0) moved = now_ms();
        return moved && watch.loud_at != 0;
    });
    const double to_moving = moved ? moved - played : -1, to_sound = watch.loud_at ? watch.loud_at - played : -1;
    watch.armed = false;

    std::vector<double> seeks, commands;
    int missed = 0;
    for (int i = 0; i < kSeeks; ++i) {
        bench::seek_to(o.wDeviceID, length / 2);  // into the silence
        // Gives the tone of the previous seek time to run out, so that it is not taken for the
        // sound of the next one.
        bench::pump_for(300);
        watch.loud_at = 0;
        watch.armed = true;
        const double sent = now_ms();
        // Lands 18 s before the end for i = 0 and 11 s before it for i = 7, then starts over:
        // inside the 20 s tone, with more of it left than the 10 s wait.
        bench::seek_to(o.wDeviceID, length - kToneTail * 1000 + 2000 + 1000 * DWORD(i % 8));
        const double returned = now_ms();
        bench::pump_for(kWaitMs, [&] { return watch.loud_at != 0; });
        watch.armed = false;
        // A seek without sound in time is only counted; it enters neither the medians nor the
        // maximum.
        if (watch.loud_at == 0) {
            ++missed;
            continue;
        }
        seeks.push_back(watch.loud_at - sent);
        commands.push_back(returned - sent);
    }
    mciSendCommandA(o.wDeviceID, MCI_CLOSE, 0, 0);

    std::printf("wave file of %.2f GB (%u s), sparse, ms\n", double(kDataBytes) / 1e9, length / 1000);
    std::printf("%-28s %8.1f\n", "open", open_ms);
    std::printf("%-28s %8.1f\n", "play to position moving", to_moving);
    std::printf("%-28s %8.1f\n", "play to sound", to_sound);
    std::printf("%-28s %8.1f  (max %.1f, command %.1f, %d missed; target 100)\n", "seek near the end to sound",
                bench::median(seeks), seeks.empty() ? 0 : *std::max_element(seeks.begin(), seeks.end()),
                bench::median(commands), missed);
    watch.done = true;
    reader.join();
    close(sink[0]);
    close(sink[1]);
    std::filesystem::remove_all(dir);
    return 0;
}
