// The progress bar, the length text, the wave parameters, and what the end
// of an item or a skip does to entries queued meanwhile.
#include <gtest/gtest.h>

#include "player/app/app.h"
#include "player/playback/playback.h"
#include "player_fixture.h"
#include "tests/mm/media_files.h"

using orv::testing::ScriptedMedia;
using orv::testing::WaveFormat;
using player_test::Flags;
using player_test::PlayerInTree;
using player_test::Transport;
using Entries = std::vector<std::string>;

namespace {

class Progress : public PlayerInTree {
public:
    void SetLength(const std::string& name, DWORD ms) { ScriptedMedia::set_length(tree.native("Music/" + name), ms); }
    // The underscore is needed because a member function cannot have the name of its class.
    int Progress_() const { return h.call([] { return player.nProgress; }); }
    // The text is copied into a string inside the call, so the test never holds a pointer into the
    // player's buffer.
    std::string WaveInfo() const { return h.call([] { return std::string(player.szWaveInfo); }); }
};

// Needs no window: it writes dwLength and lets FormatLength fill szLength. Seconds are cut, not
// rounded, and minutes run past 59 without hours. The largest value, 4294967295 ms, is 4294967 s,
// or 71582 minutes and 47 seconds.
TEST(LengthText, MinutesAndSeconds) {
    struct Case {
        DWORD ms;
        const char* text;
    };
    const Case cases[] = {{185500, "03:05"}, {59900, "00:59"}, {180000, "03:00"}, {600000, "10:00"},
                          {(125 * 60 + 12) * 1000, "125:12"}, {0, "00:00"}, {999, "00:00"},
                          {0xFFFFFFFF, "71582:47"}};
    for (const Case& c : cases) {
        player.dwLength = c.ms;
        FormatLength();
        EXPECT_STREQ(player.szLength, c.text) << c.ms;
    }
}

TEST_F(Progress, TheBarFollowsThePositionEverySecond) {
    QueueFiles({"a.wav"});
    SetLength("a.wav", 4000);
    Command(IDC_PLAY);
    RECT bar = h.call([] { return player.rcBar; });
    EXPECT_EQ(bar.left, 95);  // trunc(13.6 * 7)
    EXPECT_EQ(bar.top, 264);
    EXPECT_EQ(bar.bottom, 268);
    EXPECT_EQ(BarWidth(), 0);
    // One second of 4000 ms is a quarter of 200 pixels. The color is read two pixels left of the
    // bar's right edge, at 143 for a width of 50, halfway between top and bottom.
    for (int width : {50, 100, 150}) {
        h.advance(1000);
        EXPECT_EQ(BarWidth(), width);
        EXPECT_EQ(h.color(h.main_window(), 95 + width - 2, 266), RGB(0, 255, 0));
    }
    h.advance(1000);
    // nProgress keeps its last value after the end, while the bar on the window is emptied, so the
    // two are checked apart.
    EXPECT_EQ(Progress_(), 200) << "the whole length is the whole bar";
    EXPECT_EQ(BarWidth(), 0) << "emptied at the end";
}

// A device that plays on past the length it reported (an estimate): the
// bar stops at its 200 pixels, its end in the groove, until the item ends.
TEST_F(Progress, APositionPastTheLengthKeepsTheBarAtItsWholeWidth) {
    QueueFiles({"a.wav", "b.wav"});
    SetLength("a.wav", 4000);
    ScriptedMedia::set_overrun(tree.native("Music/a.wav"), 3000);
    Command(IDC_PLAY);
    h.advance(4000);
    EXPECT_EQ(BarWidth(), 200) << "the whole length is the whole bar";
    HWND main = h.main_window();
    // The item really ends at 4000 + 3000 ms. At 5 s the plain ratio would give 250 pixels, so
    // these two ticks show that the width is held at 200.
    for (int second : {5, 6}) {
        h.advance(1000);
        EXPECT_EQ(NowPlaying(), "a") << second << " s";
        EXPECT_EQ(Progress_(), 200) << second << " s: " << second * 1000 << " ms of a length of 4000";
        EXPECT_EQ(BarWidth(), 200) << second << " s";
        EXPECT_EQ(h.color(main, 95 + 199, 266), RGB(0, 255, 0)) << second << " s: the bar's last pixel";
        EXPECT_NE(h.color(main, 95 + 200, 266), RGB(0, 255, 0)) << second << " s: a pixel past the bar";
    }
    h.advance(1000);
    EXPECT_EQ(NowPlaying(), "b");
    EXPECT_EQ(BarWidth(), 0);
}

// No ratio can be formed with a length of 0, so the end has to come from the mode of the device
// and not from the position.
TEST_F(Progress, ALengthOfZeroLeavesTheBarEmptyAndTheModeFindsTheEnd) {
    QueueFiles({"a.wav", "b.wav"});
    SetLength("a.wav", 0);
    Command(IDC_PLAY);
    EXPECT_EQ(Length(), "00:00");
    h.advance(1000);
    EXPECT_EQ(NowPlaying(), "b");
}

TEST_F(Progress, SevenHoursAreMeasuredWithoutOverflow) {
    QueueFiles({"a.wav"});
    SetLength("a.wav", 7 * 3600 * 1000);
    Command(IDC_PLAY);
    EXPECT_EQ(Length(), "420:00");
    HWND main = h.main_window();
    // Six and a half hours on, then one tick: 23,400,000 x 200 passes 2^32.
    h.call([main] { KillTimer(main, TIMER_PROGRESS); });
    h.advance(13 * 1800 * 1000 - 1000);
    // The timer was off during the long advance, which spares thousands of ticks. Started again
    // 1000 ms short of the target, it ticks at exactly 23,400,000 ms.
    h.call([main] { SetTimer(main, TIMER_PROGRESS, 1000, NULL); });
    h.advance(1000);
    // 23,400,000 x 200 / 25,200,000 is 185.7, cut to 185. A product wrapped at 32 bits would give
    // 15.
    EXPECT_EQ(BarWidth(), 185);
}

// ---- entries queued while an item plays ----

TEST_F(Progress, AnEntryQueuedAfterAClearIsPlayedNotDropped) {
    QueueFiles({"a.wav", "b.wav"});
    Command(IDC_PLAY);
    h.double_click_entry(h.control(IDC_QUEUE), 0);  // clear; a plays on
    DoubleClickBrowser("b.wav");
    EXPECT_EQ(QueueEntries(), Entries{"c:\\music\\b.wav"});
    h.advance(11000);  // a ends: b stands first but is not a
    EXPECT_EQ(NowPlaying(), "b");
    EXPECT_EQ(QueueEntries(), Entries{"c:\\music\\b.wav"});
    // b started at 10 s and ends at 20 s, so at 21 s it has left the queue as well.
    h.advance(10000);
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(NowPlaying(), "No file selected");
}

TEST_F(Progress, ASkipAfterAClearKeepsTheNewEntry) {
    QueueFiles({"a.wav", "b.wav"});
    Command(IDC_PLAY);
    h.double_click_entry(h.control(IDC_QUEUE), 0);
    DoubleClickBrowser("b.wav");
    Command(IDC_SKIP);
    // Skip takes only the entry that started. That one went with the clear, so b stays although it
    // stands first.
    EXPECT_EQ(QueueEntries(), Entries{"c:\\music\\b.wav"});
    EXPECT_EQ(Buttons(), (Transport{true, false, true, false, true}));
}

TEST_F(Progress, TheFinishedEntryIsDroppedEvenWhenFilesWereAddedMeanwhile) {
    QueueFiles({"a.wav", "b.wav"});
    Command(IDC_PLAY);
    DoubleClickBrowser("b.wav");  // szFile is reused for the name added
    h.advance(11000);
    // The queue was a, b, b. Only a leaves, so the name last written to szFile does not decide
    // which entry is dropped.
    EXPECT_EQ(QueueEntries(), (Entries{"c:\\music\\b.wav", "c:\\music\\b.wav"}));
    EXPECT_EQ(NowPlaying(), "b");
}

TEST_F(Progress, ASkipWhilePausedLeavesNothingPaused) {
    QueueFiles({"a.wav", "b.wav"});
    Command(IDC_PLAY);
    Command(IDC_PAUSE);
    DoubleClickBrowser("b.wav");  // enables Skip while paused
    Command(IDC_SKIP);
    EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 1, 0, false}));
    EXPECT_EQ(PauseText(), "Pause");
    // The list is emptied directly, so the add that follows meets an idle player with no entries,
    // the case in which it must enable Play.
    h.call([] { SendMessageA(player.hwndQueue, LB_RESETCONTENT, 0, 0); });
    DoubleClickBrowser("a.wav");
    EXPECT_TRUE(Buttons().play) << "adding to an idle queue enables Play";
    Command(IDC_PLAY);
    Command(IDC_PAUSE);  // the first press pauses
    EXPECT_EQ(PlayerFlags().paused, 1);
}

// ---- wave parameters ----

std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id;
    orv::testing::put32(s, uint32_t(body.size()));
    return s + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A PCM format body of 16 bytes. The byte rate and block size follow from the arguments: 48000 Hz,
// one channel and 24 bits give 144000 and 3.
std::string FormatBody(uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string s;
    orv::testing::put16(s, 1);
    orv::testing::put16(s, channels);
    orv::testing::put32(s, rate);
    orv::testing::put32(s, rate * channels * bits / 8);
    orv::testing::put16(s, uint16_t(channels * bits / 8));
    orv::testing::put16(s, bits);
    return s;
}

std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    // The RIFF size counts the four letters of WAVE and the chunks, but not the eight bytes before
    // them.
    orv::testing::put32(s, uint32_t(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// The bytes are a std::string because they contain zeros; info is the text after the heading that
// all cases share.
struct WaveCase {
    const char* name;
    std::string bytes;
    const char* info;
};

TEST_F(Progress, TheWaveParametersComeFromTheFormatChunkWhereverItStands) {
    // Files without a readable format chunk give 0, 0 and Stereo. They come after the good ones,
    // so values kept from an earlier file would show. The truncated file is cut at byte 18, in the
    // middle of the first chunk's size field.
    const WaveCase cases[] = {
        {"canonical.wav", orv::testing::wave_bytes(WaveFormat{1, 2, 44100, 16}, std::string(8, '\0')),
         "Bits Per Sample:\t16\nSamples Per Sec:\t44100\nChannels:\t\tStereo"},
        {"junk_first.wav", Riff(Chunk("JUNK", std::string(27, 'j')) + Chunk("fmt ", FormatBody(1, 22050, 8)) +
                                Chunk("data", std::string(4, '\0'))),
         "Bits Per Sample:\t8\nSamples Per Sec:\t22050\nChannels:\t\tMono"},
        {"list_bext.wav", Riff(Chunk("LIST", std::string(100, 'l')) + Chunk("bext", std::string(602, 'b')) +
                               Chunk("fmt ", FormatBody(1, 48000, 24)) + Chunk("data", "")),
         "Bits Per Sample:\t24\nSamples Per Sec:\t48000\nChannels:\t\tMono"},
        {"no_format.wav", Riff(Chunk("data", std::string(40, '\1'))),
         "Bits Per Sample:\t0\nSamples Per Sec:\t0\nChannels:\t\tStereo"},
        {"not_riff.wav", std::string(64, 'x'), "Bits Per Sample:\t0\nSamples Per Sec:\t0\nChannels:\t\tStereo"},
        {"truncated.wav", Riff(Chunk("JUNK", "jj")).substr(0, 18),
         "Bits Per Sample:\t0\nSamples Per Sec:\t0\nChannels:\t\tStereo"},
    };
    // The files are written before the start, so that the browser lists them when it first reads
    // the folder.
    for (const WaveCase& c : cases) tree.file(std::string("Music/") + c.name, c.bytes);
    Start("Music");
    for (const WaveCase& c : cases) {
        // Play takes the top entry, so the queue is emptied to make this case's file the one that
        // starts.
        h.call([] { SendMessageA(player.hwndQueue, LB_RESETCONTENT, 0, 0); });
        DoubleClickBrowser(c.name);
        Command(IDC_PLAY);
        EXPECT_EQ(WaveInfo(), std::string("Recorded .wav parameters are...\n\n") + c.info) << c.name;
        Command(IDC_STOP);
    }
}

}  // namespace
