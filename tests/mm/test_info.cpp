// The "info" string command names the media engine behind each device type.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

// Sends "info" commands as strings and compares replies and return codes, first for valid requests
// and then for faulty ones. The expected product text is built from the version the loaded library
// reports, so it holds for whichever GStreamer is installed.
TEST(InfoCommand, ProductIsTheEngineAndItsRunningVersion) {
    guint major, minor, micro, nano;
    gst_version(&major, &minor, &micro, &nano);
    std::string expected = "GStreamer " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(micro);
    // Letter case and repeated spaces must make no difference.
    for (const char* command : {"info waveaudio product", "INFO Sequencer Product", "info avivideo  product"}) {
        char reply[64] = "junk";
        EXPECT_EQ(mciSendStringA(command, reply, sizeof reply, NULL), 0u) << command;
        EXPECT_EQ(reply, expected) << command;
    }
    // Room for nine characters and the terminator: the reply is cut to "GStreamer" and the command
    // still succeeds.
    char small[10];
    EXPECT_EQ(mciSendStringA("info waveaudio product", small, sizeof small, NULL), 0u);
    EXPECT_EQ(std::string(small), expected.substr(0, 9));
    EXPECT_EQ(mciSendStringA("info waveaudio product", NULL, 0, NULL), 0u);
}

TEST(InfoCommand, BadRequestsGetTheirCodesAndAnEmptyReply) {
    struct Case {
        const char* command;
        MCIERROR code;
    };
    for (Case c : {Case{"info", MCIERR_MISSING_DEVICE_NAME}, Case{"info waveaudio", MCIERR_MISSING_PARAMETER},
                   Case{"info cdaudio product", MCIERR_INVALID_DEVICE_NAME},
                   Case{"info waveaudio version", MCIERR_UNRECOGNIZED_KEYWORD},
                   Case{"info waveaudio product now", MCIERR_EXTRA_CHARACTERS}}) {
        // Filled beforehand, so a failed command that leaves the buffer untouched is noticed.
        char reply[32] = "junk";
        EXPECT_EQ(mciSendStringA(c.command, reply, sizeof reply, NULL), c.code) << c.command;
        EXPECT_STREQ(reply, "") << c.command;
    }
}
