// The engine reached as the player reaches it: its module is opened at the
// first media command, not before.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"

namespace {

using namespace orv::testing;

bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

TEST(EngineModule, OpensAtTheFirstMediaCommand) {
    use_audio_sink("fakesink");
    TempTree dir;
    write_file(dir.native("a.wav"), wave_bytes({1, 2, 8000, 16}, std::string(32000, '\0')));
    EXPECT_FALSE(mapped("orvelline-gst.so"));

    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("waveaudio", dir.windows("a.wav"), id), 0u);
    EXPECT_TRUE(mapped("orvelline-gst.so"));
    ASSERT_EQ(set_milliseconds(id), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 1000u);
    EXPECT_EQ(command(id, MCI_CLOSE), 0u);
}

}  // namespace
