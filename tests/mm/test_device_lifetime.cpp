// Opening and closing devices over and over keeps nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"
#include "tests/support/soundfonts.h"

namespace {

using namespace orv::testing;

size_t entries(const char* dir) {
    return size_t(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

class DeviceLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        use_audio_sink("fakesink");
    }
    // Opens and closes `count` devices on the file, checking each step.
    void cycle(const char* type, const std::string& element, int count) {
        for (int i = 0; i < count; ++i) {
            MCIDEVICEID id = 0;
            ASSERT_EQ(open_device(type, element, id), 0u) << i;
            ASSERT_EQ(set_milliseconds(id), 0u);
            ASSERT_GT(status(id, MCI_STATUS_LENGTH), 0u);
            if (i % 10 == 0) {
                ASSERT_EQ(play(id), 0u);  // some close while playing
            }
            ASSERT_EQ(command(id, MCI_CLOSE), 0u);
        }
    }
    TempTree dir;
};

TEST_F(DeviceLifetime, AThousandDevicesLeaveNoThreadOrDescriptor) {
    write_file(dir.native("a.wav"), wave_bytes({1, 2, 44100, 16}, std::string(44100, '\0')));
    ASSERT_TRUE(write_avi(dir.native("a.avi"), 0xFF0000FF, 1));
    write_file(dir.native("a.mid"), midi_with_tempo_change());
    use_soundfont(kTimGM6mb);
    ASSERT_EQ(midiOutGetNumDevs(), 1u) << not_installed(kTimGM6mb);

    // The first devices bring up GStreamer's own lasting threads and caches.
    cycle("waveaudio", dir.windows("a.wav"), 20);
    cycle("avivideo", dir.windows("a.avi"), 20);
    cycle("sequencer", dir.windows("a.mid"), 20);
    const size_t fds = entries("/proc/self/fd");
    const size_t threads = entries("/proc/self/task");

    cycle("waveaudio", dir.windows("a.wav"), 1000);
    cycle("avivideo", dir.windows("a.avi"), 30);
    cycle("sequencer", dir.windows("a.mid"), 30);

    EXPECT_EQ(entries("/proc/self/fd"), fds);
    // Idle threads of GStreamer's pool linger for a while (longer on a loaded
    // machine) before they end; a leaked thread would stay, one per device.
    auto settled = [&] { return entries("/proc/self/task") <= threads + 4; };
    for (int i = 0; i < 300 && !settled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(settled()) << entries("/proc/self/task") << " threads, " << threads << " before";
    EXPECT_EQ(mciSendStringA("close all", nullptr, 0, nullptr), 0u);
}

}  // namespace
