// Media files that the tests write themselves, and the wave files that the
// file sink writes back.
#pragma once

#include <gst/gst.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/path_mapping.h"
#include "platform/platform.h"
#include "platform/testing/temp_tree.h"

namespace orv::testing {

inline void put16(std::string& s, uint32_t v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
inline void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF), put16(s, v >> 16); }
inline uint16_t get16(const std::string& s, size_t at) {
    return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8));
}
inline uint32_t get32(const std::string& s, size_t at) { return get16(s, at) | (uint32_t(get16(s, at + 2)) << 16); }

struct WaveFormat {
    uint16_t tag = 1;  // 1 PCM, 3 float
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint16_t block() const { return uint16_t(channels * bits / 8); }
};

// A canonical wave file: RIFF header, 16-byte format chunk, data.
inline std::string wave_bytes(const WaveFormat& f, const std::string& data) {
    std::string s = "RIFF";
    put32(s, uint32_t(36 + data.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, f.tag);
    put16(s, f.channels);
    put32(s, f.rate);
    put32(s, f.rate * f.block());
    put16(s, f.block());
    put16(s, f.bits);
    s += "data";
    put32(s, uint32_t(data.size()));
    return s + data;
}

// Sample bytes of `frames` frames: a deterministic pseudo-random signal.
inline std::string noise_data(const WaveFormat& f, size_t frames) {
    std::string d(frames * f.block(), '\0');
    uint32_t x = 12345;
    for (size_t i = 0; i < d.size(); ++i) {
        x = x * 1103515245u + 12345u;
        d[i] = char(x >> 16);
    }
    if (f.tag == 3)  // keep floats finite and within [-1, 1]
        for (size_t i = 0; i + 4 <= d.size(); i += 4) {
            float v = float(int8_t(d[i + 3])) / 256.0f;
            std::memcpy(&d[i], &v, 4);
        }
    return d;
}

// A constant 16-bit stereo signal.
inline std::string constant_stereo16(int16_t left, int16_t right, size_t frames) {
    std::string d;
    for (size_t i = 0; i < frames; ++i) put16(d, uint16_t(left)), put16(d, uint16_t(right));
    return d;
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A format-0 Standard MIDI File, 480 ticks a quarter: one quarter at
// 120 bpm, then a tempo change to 240 bpm and two quarters more: 1 s long.
inline std::string midi_with_tempo_change() {
    auto var = [](std::string& s, uint32_t v) {
        std::string rev;
        rev += char(v & 0x7F);
        while (v >>= 7) rev += char(0x80 | (v & 0x7F));
        std::reverse(rev.begin(), rev.end());
        s += rev;
    };
    auto bytes = [](std::initializer_list<int> b) { return std::string(b.begin(), b.end()); };
    std::string t;
    var(t, 0), t += bytes({0xFF, 0x51, 3, 0x07, 0xA1, 0x20});  // tempo 500000 us a quarter
    var(t, 0), t += bytes({0xC0, 0});                          // piano
    var(t, 0), t += bytes({0x90, 60, 100});                    // note on, middle C
    var(t, 480), t += bytes({0xFF, 0x51, 3, 0x03, 0xD0, 0x90}); // tempo 250000
    var(t, 960), t += bytes({0x80, 60, 0});                    // note off
    var(t, 0), t += bytes({0xFF, 0x2F, 0});                    // end of track
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    std::string s = "MThd" + be32(6) + bytes({0, 0, 0, 1, 0x01, 0xE0});  // format 0, one track, 480 ticks
    return s + "MTrk" + be32(uint32_t(t.size())) + t;
}

// Runs a GStreamer launch description until its end of stream; false on an
// error, a bad description or no end within `timeout`.
inline bool run_to_end(const std::string& desc, GstClockTime timeout = 30 * GST_SECOND) {
    GError* error = nullptr;
    GstElement* p = gst_parse_launch(desc.c_str(), &error);
    if (error) {
        g_error_free(error);
        if (p) gst_object_unref(p);
        return false;
    }
    gst_element_set_state(p, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(p);
    GstMessage* m = gst_bus_timed_pop_filtered(bus, timeout, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    bool ok = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
    if (m) gst_message_unref(m);
    gst_object_unref(bus);
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
    return ok;
}

// An AVI of `seconds` at 10 frames a second, solid `argb` colour, with a
// mono 16-bit tone, made by GStreamer itself.
inline bool write_avi(const std::string& path, uint32_t argb, int seconds) {
    char desc[1024];
    std::snprintf(desc, sizeof desc,
                  "videotestsrc pattern=solid-color foreground-color=%u num-buffers=%d ! "
                  "video/x-raw,format=I420,width=64,height=48,framerate=10/1 ! avimux name=m ! filesink location=%s "
                  "audiotestsrc num-buffers=%d samplesperbuffer=4410 ! audio/x-raw,rate=44100,channels=1,format=S16LE ! m.",
                  argb, seconds * 10, path.c_str(), seconds * 10);
    return run_to_end(desc);
}

// The sample data of a wave file the file sink wrote, and its format.
struct WrittenWave {
    WaveFormat format;
    std::string data;
};

inline WrittenWave read_wave(const std::string& path) {
    std::string s = read_file(path);
    WrittenWave w;
    size_t at = 12;
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        uint32_t size = get32(s, at + 4);
        if (id == "fmt ") {
            w.format = {get16(s, at + 8), get16(s, at + 10), get32(s, at + 12), get16(s, at + 22)};
        } else if (id == "data") {
            w.data = s.substr(at + 8, std::min<size_t>(size, s.size() - at - 8));
            break;
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

// Waits, bounded, until `done` holds.
inline bool eventually(const std::function<bool()>& done, int max_ms = 20000) {
    for (int waited = 0; waited < max_ms; waited += 10) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace orv::testing
