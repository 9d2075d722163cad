// The command layer: devices by id, string commands, error texts.
#include <gtest/gtest.h>

#include <set>

#include "platform/testing/scripted_media.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"

namespace {

using namespace orv::testing;

// Runs the command layer on scripted media in place of real playback, so positions, lengths and
// modes are predictable. Tests open devices through open_ok, send commands with the short helpers,
// or with raw calls where flags or blocks must be malformed, and then check the codes returned and
// the status reported. The scripted media must be in place before the first open and is released
// after the last close. The ErrorTexts tests need no device and check only the table of messages.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptedMedia::use();
        // One byte each: enough for the paths to exist, and no real sound.
        for (const char* n : {"a.wav", "b.wav", "c.mid"}) write_file(dir.native(n), "x");
    }
    void TearDown() override {
        // Devices are closed first, while the scripted media they run on is still in use.
        mciSendStringA("close all", nullptr, 0, nullptr);
        ScriptedMedia::release();
    }
    // A failed open is recorded but does not end the test; the id is then 0, which later commands
    // refuse.
    MCIDEVICEID open_ok(const char* type, const char* name) {
        MCIDEVICEID id = 0;
        EXPECT_EQ(open_device(type, dir.windows(name), id), 0u);
        return id;
    }
    TempTree dir;
};

TEST_F(Commands, DevicesThatAreNotOpenRefuseEveryCommand) {
    MCIDEVICEID closed = open_ok("waveaudio", "a.wav");
    ASSERT_EQ(command(closed, MCI_CLOSE), 0u);
    // Opened after the other was closed: were the id handed out again, the commands meant for the
    // closed device would reach this one.
    MCIDEVICEID live = open_ok("waveaudio", "b.wav");
    ASSERT_EQ(play(live), 0u);

    // Three kinds of bad id: zero, one that was valid once, and one never given out.
    for (MCIDEVICEID id : {MCIDEVICEID(0), closed, MCIDEVICEID(4242)}) {
        // Starts at 99 so that the 0 expected below shows the value was overwritten.
        DWORD_PTR v = 99;
        EXPECT_EQ(status(id, MCI_STATUS_MODE, v), MCIERR_INVALID_DEVICE_ID) << id;
        EXPECT_EQ(v, 0u);
        EXPECT_EQ(set_milliseconds(id), MCIERR_INVALID_DEVICE_ID);
        EXPECT_EQ(play(id), MCIERR_INVALID_DEVICE_ID);
        EXPECT_EQ(play_from(id, 100), MCIERR_INVALID_DEVICE_ID);
        EXPECT_EQ(seek(id, 100), MCIERR_INVALID_DEVICE_ID);
        // Seeking to the start needs no block, so the null here is no second reason to refuse.
        EXPECT_EQ(mciSendCommandA(id, MCI_SEEK, MCI_SEEK_TO_START, 0), MCIERR_INVALID_DEVICE_ID);
        for (UINT msg : {MCI_PAUSE, MCI_STOP, MCI_CLOSE}) EXPECT_EQ(command(id, msg), MCIERR_INVALID_DEVICE_ID);
    }
    EXPECT_EQ(status(live, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));  // untouched by all that
}

TEST_F(Commands, IdsAreNewAndNeverZero) {
    std::set<MCIDEVICEID> ids;
    // All five stay open on the same file, so equal ids would shrink the set.
    for (int i = 0; i < 5; ++i) ids.insert(open_ok("waveaudio", "a.wav"));
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(Commands, MalformedCommands) {
    MCIDEVICEID id = open_ok("waveaudio", "a.wav");
    MCI_OPEN_PARMSA o{};
    o.lpstrDeviceType = "waveaudio";
    // The block has no element name yet and the flag for it is absent.
    EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&o)), MCIERR_FILENAME_REQUIRED);
    EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, 0), MCIERR_NULL_PARAMETER_BLOCK);
    // The block keeps only a pointer into this string, which must outlive the open below.
    std::string element = dir.windows("a.wav");
    o.lpstrElementName = element.c_str();
    // The type is still in the block, but its flag is missing: the flags decide which fields
    // count.
    EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&o)), MCIERR_DEVICE_TYPE_REQUIRED);

    MCI_SET_PARMS s{};
    s.dwTimeFormat = 3;
    EXPECT_EQ(mciSendCommandA(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&s)), MCIERR_BAD_TIME_FORMAT);
    // The bad format is still in the block, yet without its flag the complaint is a missing
    // parameter, not a bad format.
    EXPECT_EQ(mciSendCommandA(id, MCI_SET, 0, reinterpret_cast<DWORD_PTR>(&s)), MCIERR_MISSING_PARAMETER);
    EXPECT_EQ(mciSendCommandA(id, MCI_SET, MCI_SET_TIME_FORMAT, 0), MCIERR_NULL_PARAMETER_BLOCK);

    MCI_STATUS_PARMS st{};
    st.dwItem = 0x99;
    EXPECT_EQ(mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&st)), MCIERR_BAD_CONSTANT);
    EXPECT_EQ(mciSendCommandA(id, MCI_STATUS, 0, reinterpret_cast<DWORD_PTR>(&st)), MCIERR_MISSING_PARAMETER);
    EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_NOTIFY, 0), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(mciSendCommandA(id, 0x0899, 0, 0), MCIERR_UNRECOGNIZED_COMMAND);
    EXPECT_EQ(play(id), 0u);  // a block naming a window, without notification

    // Moving: one target, with a block where it names a point.
    MCI_SEEK_PARMS sk{};
    MCI_PLAY_PARMS pl{};
    // Both blocks are zeroed, so MCI_TO and MCI_FROM name the point 0, which is valid; a refusal
    // in the table comes from the flags or from a null block.
    const DWORD_PTR seek_block = reinterpret_cast<DWORD_PTR>(&sk), play_block = reinterpret_cast<DWORD_PTR>(&pl);
    struct Move {
        UINT msg;
        DWORD_PTR flags;
        DWORD_PTR block;
        MCIERROR code;
    } moves[] = {
        {MCI_SEEK, 0, seek_block, MCIERR_MISSING_PARAMETER},
        {MCI_SEEK, MCI_WAIT, seek_block, MCIERR_MISSING_PARAMETER},
        {MCI_SEEK, MCI_TO, 0, MCIERR_NULL_PARAMETER_BLOCK},
        {MCI_SEEK, MCI_TO | MCI_SEEK_TO_START, seek_block, MCIERR_FLAGS_NOT_COMPATIBLE},
        {MCI_SEEK, MCI_TO | MCI_SEEK_TO_END, seek_block, MCIERR_FLAGS_NOT_COMPATIBLE},
        {MCI_SEEK, MCI_SEEK_TO_START | MCI_SEEK_TO_END, 0, MCIERR_FLAGS_NOT_COMPATIBLE},
        {MCI_SEEK, MCI_TO | MCI_FROM, seek_block, MCIERR_FLAGS_NOT_COMPATIBLE},
        {MCI_SEEK, MCI_TO | 0x00100000, seek_block, MCIERR_FLAGS_NOT_COMPATIBLE},
        {MCI_SEEK, MCI_TO | MCI_NOTIFY, seek_block, MCIERR_UNSUPPORTED_FUNCTION},
        {MCI_SEEK, MCI_TO | MCI_WAIT, seek_block, 0},
        {MCI_SEEK, MCI_SEEK_TO_START, 0, 0},  // no point, no block needed
        {MCI_SEEK, MCI_SEEK_TO_END | MCI_WAIT, 0, 0},
        {MCI_PLAY, MCI_FROM, 0, MCIERR_NULL_PARAMETER_BLOCK},
        {MCI_PLAY, MCI_FROM | MCI_TO, play_block, MCIERR_UNSUPPORTED_FUNCTION},
        {MCI_PLAY, MCI_FROM | MCI_NOTIFY, play_block, MCIERR_UNSUPPORTED_FUNCTION},
        {MCI_PLAY, MCI_FROM | 0x00100000, play_block, MCIERR_FLAGS_NOT_COMPATIBLE},
        {MCI_PLAY, MCI_FROM, play_block, 0},
    };
    // The rows share one open device. MCI_WAIT is accepted but names no target, so a seek with it
    // alone still lacks a parameter. For play, MCI_TO and MCI_NOTIFY are reported as unsupported,
    // while an unknown bit is reported as incompatible.
    for (const Move& m : moves)
        EXPECT_EQ(mciSendCommandA(id, m.msg, m.flags, m.block), m.code)
            << (m.msg == MCI_SEEK ? "seek" : "play") << " with flags 0x" << std::hex << m.flags;
}

// Points past the length are the length: the item ends there, stopped.
TEST_F(Commands, MovesAreBoundedByTheLength) {
    // Set before the open, so that the device opened next is 3000 ms long.
    ScriptedMedia::set_default_length(3000);
    MCIDEVICEID id = open_ok("waveaudio", "a.wav");
    ASSERT_EQ(play(id), 0u);
    struct Case {
        DWORD_PTR flags;
        DWORD to;
        DWORD position;
        DWORD_PTR mode;
    } cases[] = {
        {MCI_TO, 1000, 1000, MCI_MODE_PLAY},   {MCI_TO, 3000, 3000, MCI_MODE_STOP},
        {MCI_TO, 0xFFFFFFFF, 3000, MCI_MODE_STOP}, {MCI_SEEK_TO_START, 0, 0, MCI_MODE_STOP},
        {MCI_SEEK_TO_END, 0, 3000, MCI_MODE_STOP},
    };
    // The rows are steps on one device, not separate cases. The first seek lands inside the item
    // and leaves it playing; the second reaches the length and stops it, so the later seek to the
    // start finds it stopped. 0xFFFFFFFF, which would be -1 if read as signed, must also end at
    // 3000.
    for (const Case& c : cases) {
        MCI_SEEK_PARMS p{};
        // Filled in for each row, but it counts only where the flags hold MCI_TO.
        p.dwTo = c.to;
        EXPECT_EQ(mciSendCommandA(id, MCI_SEEK, c.flags, reinterpret_cast<DWORD_PTR>(&p)), 0u);
        EXPECT_EQ(status(id, MCI_STATUS_POSITION), DWORD_PTR(c.position)) << "to " << c.to;
        EXPECT_EQ(status(id, MCI_STATUS_MODE), c.mode) << "to " << c.to;
    }
    // Starting past the end is no error: the position becomes 3000 and the mode stop.
    EXPECT_EQ(play_from(id, 5000), 0u);  // at the length: nothing more to play
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), DWORD_PTR(3000));
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
    // An item that stopped at its end can still be played again from an earlier point.
    EXPECT_EQ(play_from(id, 500), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_POSITION), DWORD_PTR(500));
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));
}

TEST_F(Commands, StringCommands) {
    MCIDEVICEID w1 = open_ok("waveaudio", "a.wav");
    MCIDEVICEID w2 = open_ok("waveaudio", "b.wav");
    MCIDEVICEID m = open_ok("sequencer", "c.mid");
    for (MCIDEVICEID id : {w1, w2, m}) ASSERT_EQ(play(id), 0u);

    // Holds text beforehand, so the empty reply below must have been written by the call.
    char reply[20] = "junk";
    EXPECT_EQ(mciSendStringA("stop all", reply, sizeof reply, nullptr), 0u);
    EXPECT_STREQ(reply, "");
    for (MCIDEVICEID id : {w1, w2, m}) EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));

    // The type name matches in any case and stands for each open device of that type: both wave
    // devices go, the sequencer stays.
    EXPECT_EQ(mciSendStringA("close WaveAudio", reply, sizeof reply, nullptr), 0u);
    EXPECT_EQ(play(w1), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(play(w2), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(play(m), 0u);
    // A type with no open device is an error, while "close all" with nothing open succeeds.
    EXPECT_EQ(mciSendStringA("close waveaudio", nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);  // none left
    EXPECT_EQ(mciSendStringA("  stop   sequencer ", nullptr, 0, nullptr), 0u);
    EXPECT_EQ(status(m, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
    EXPECT_EQ(mciSendStringA("close all", nullptr, 0, nullptr), 0u);
    EXPECT_EQ(play(m), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(mciSendStringA("close all", nullptr, 0, nullptr), 0u);  // nothing to close is fine

    struct Case {
        const char* command;
        MCIERROR code;
    } refused[] = {
        {"", MCIERR_MISSING_COMMAND_STRING},      {"play all", MCIERR_UNRECOGNIZED_COMMAND},
        {"open x.wav", MCIERR_UNRECOGNIZED_COMMAND}, {"close", MCIERR_MISSING_DEVICE_NAME},
        {"stop all now", MCIERR_EXTRA_CHARACTERS}, {"close cdaudio", MCIERR_INVALID_DEVICE_NAME},
    };
    // The verb is judged before its target: "play all" fails as an unknown command although "all"
    // is a valid target for stop and close.
    for (const Case& c : refused) EXPECT_EQ(mciSendStringA(c.command, nullptr, 0, nullptr), c.code) << c.command;
    EXPECT_EQ(mciSendStringA(nullptr, nullptr, 0, nullptr), MCIERR_MISSING_COMMAND_STRING);
}

TEST(ErrorTexts, EveryCodeHasAPlainTextThatFits) {
    std::set<std::string> seen;
    int known = 0;
    // Walks codes in use and gaps alike; even a code without an entry must produce a text of more
    // than 10 characters.
    for (MCIERROR code = 0; code < MCIERR_CUSTOM_DRIVER_BASE + 64; ++code) {
        char buf[128];
        // Filled with a letter so that a terminator found later is one the call wrote.
        std::memset(buf, 'x', sizeof buf);
        BOOL ok = mciGetErrorStringA(code, buf, sizeof buf);
        ASSERT_LT(std::strlen(buf), 128u) << code;
        ASSERT_GT(std::strlen(buf), 10u) << code;
        // Unknown codes are left out of the count and of the check for shared texts.
        if (!ok) continue;
        ++known;
        EXPECT_TRUE(seen.insert(buf).second) << "two codes share: " << buf;
    }
    // A lower bound, so that a table gone nearly empty cannot pass by having every code skipped.
    EXPECT_GE(known, 50);
    // Every code this layer returns is known.
    for (MCIERROR code : {MCIERR_INVALID_DEVICE_ID, MCIERR_FILE_NOT_FOUND, MCIERR_ORV_IS_DIRECTORY, MCIERR_FILE_READ,
                          MCIERR_ORV_NOT_WAVE, MCIERR_ORV_NOT_MIDI, MCIERR_ORV_NOT_AVI, MCIERR_INVALID_FILE,
                          MCIERR_ORV_NO_DECODER, MCIERR_HARDWARE, MCIERR_DEVICE_NOT_READY, MCIERR_SEQ_NOMIDIPRESENT,
                          MCIERR_CANNOT_LOAD_DRIVER, MCIERR_BAD_TIME_FORMAT, MCIERR_INVALID_DEVICE_NAME}) {
        char buf[128];
        EXPECT_TRUE(mciGetErrorStringA(code, buf, sizeof buf)) << code;
    }
}

TEST(ErrorTexts, ShortBuffersAreCutAndTerminated) {
    char small[8];
    mciGetErrorStringA(MCIERR_FILE_NOT_FOUND, small, sizeof small);
    // Eight bytes hold 7 characters and the terminator.
    EXPECT_EQ(std::strlen(small), 7u);
    // Without a buffer, or with a size of 0, there is nowhere to put even a terminator, so the
    // call reports failure for a known code too.
    EXPECT_FALSE(mciGetErrorStringA(MCIERR_FILE_NOT_FOUND, nullptr, 128));
    EXPECT_FALSE(mciGetErrorStringA(MCIERR_FILE_NOT_FOUND, small, 0));
    char buf[128];
    // The result says the code is unknown, but the buffer is still filled with a text that names
    // the number.
    EXPECT_FALSE(mciGetErrorStringA(123456, buf, sizeof buf));
    EXPECT_NE(std::string(buf).find("123456"), std::string::npos);
}

}  // namespace
