// Every way an open can fail has its own code and its own text.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/modules/gst/soundfont.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"
#include "tests/support/sound_font_file.h"
#include "tests/support/soundfonts.h"

namespace {

using namespace orv::testing;

// Opens good, mismatched, damaged and unreachable files as MCI devices and checks the error code,
// the error text or the device count that results. SetUp gives each test a working sink, a
// soundfont, one good wave and one good MIDI file, so that a test changes just the thing whose
// failure it wants. Opens go through open_as or open_device, and TearDown closes what they leave
// open. The environment variable and the descriptor limit belong to the whole process, so a change
// to either reaches beyond the open it was made for.
class GstErrors : public ::testing::Test {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        use_audio_sink("fakesink");
        use_soundfont(kTimGM6mb);
        // 1600 zero bytes are 800 frames of 16-bit mono, a tenth of a second of silence at 8000
        // frames per second.
        write_file(dir.native("good.wav"), wave_bytes({1, 1, 8000, 16}, std::string(1600, '\0')));
        write_file(dir.native("tune.mid"), midi_with_tempo_change());
    }
    // Needed because open_as drops the id of a device it opened. It runs before dir is destroyed,
    // so no device still has a file of the tree open by then.
    void TearDown() override { mciSendStringA("close all", nullptr, 0, nullptr); }

    // Also checks, on every open, that an id is given exactly when the open succeeds. The id does
    // not leave this method, so a device opened here stays open until TearDown.
    MCIERROR open_as(const char* type, const std::string& name) {
        MCIDEVICEID id = 0;
        MCIERROR e = open_device(type, dir.windows(name), id);
        EXPECT_EQ(e == 0, id != 0);
        return e;
    }
    // The same file has two names: native() for system calls that make it, windows() for the
    // element name given to MCI.
    TempTree dir;
};

// Renames the video format to one that no decoder claims. The new code has the same four bytes of
// length, so every chunk size and offset in the file stays true and the open fails for the decoder
// alone.
std::string avi_without_decoder(const std::string& avi) {
    std::string s = avi;
    // The search stops at the first match from byte 4096 on, which keeps it near the headers and
    // away from picture data. It can resume at the same place because the replaced text no longer
    // matches.
    for (size_t at = s.find("I420"); at != std::string::npos && at < 4096; at = s.find("I420", at)) s.replace(at, 4, "ZZZZ");
    return s;
}

TEST_F(GstErrors, EachFailureHasItsOwnCodeAndText) {
    mkdir(dir.native("folder.wav").c_str(), 0755);
    // A file name ending in .wav on a FIFO, as on the directory above, shows that the kind of the
    // file decides and not its name.
    mkfifo(dir.native("pipe.wav").c_str(), 0644);
    write_file(dir.native("empty.wav"), "");
    std::string damaged = wave_bytes({1, 1, 8000, 16}, std::string(100, '\0'));
    // Offset 20 is 12 bytes of RIFF header plus 8 of chunk header. Chunk names and sizes survive,
    // so the file still counts as a wave and is reported as damaged, not as MCIERR_ORV_NOT_WAVE.
    damaged.replace(20, 16, std::string(16, '\xFF'));  // the format chunk's body
    write_file(dir.native("damaged.wav"), damaged);
    // The marker is kept so that the file is taken for MIDI; the header length that follows reads
    // 0x7F7F7F7F, far more than the 40 bytes there are.
    write_file(dir.native("damaged.mid"), "MThd" + std::string(40, '\x7F'));
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFF00FF00, 1));
    write_file(dir.native("nodecoder.avi"), avi_without_decoder(read_file(dir.native("clip.avi"))));

    struct Case {
        const char* what;
        const char* type;
        const char* file;
        MCIERROR code;
    } cases[] = {
        {"missing file", "waveaudio", "absent.wav", MCIERR_FILE_NOT_FOUND},
        {"directory", "waveaudio", "folder.wav", MCIERR_ORV_IS_DIRECTORY},
        {"not a regular file", "waveaudio", "pipe.wav", MCIERR_ORV_NOT_REGULAR},
        {"MIDI as wave", "waveaudio", "tune.mid", MCIERR_ORV_NOT_WAVE},
        {"empty as wave", "waveaudio", "empty.wav", MCIERR_ORV_NOT_WAVE},
        {"wave as MIDI", "sequencer", "good.wav", MCIERR_ORV_NOT_MIDI},
        {"wave as video", "avivideo", "good.wav", MCIERR_ORV_NOT_AVI},
        {"damaged wave", "waveaudio", "damaged.wav", MCIERR_INVALID_FILE},
        {"damaged MIDI", "sequencer", "damaged.mid", MCIERR_INVALID_FILE},
        {"no decoder", "avivideo", "nodecoder.avi", MCIERR_ORV_NO_DECODER},
        {"unknown type", "cdaudio", "good.wav", MCIERR_INVALID_DEVICE_NAME},
    };
    std::set<std::string> texts;
    for (const Case& c : cases) {
        if (std::string(c.type) == "sequencer" && midiOutGetNumDevs() == 0) continue;
        // The second open_as runs only when the comparison fails, since GoogleTest evaluates the
        // streamed message only then.
        EXPECT_EQ(open_as(c.type, c.file), c.code) << c.what << ": " << error_text(open_as(c.type, c.file));
        // The text is looked up from the expected code, not from the one returned, so a wrong code
        // in one row does not disturb the count below.
        texts.insert(error_text(c.code));
    }
    // Eleven rows hold nine codes, as MCIERR_ORV_NOT_WAVE and MCIERR_INVALID_FILE stand twice
    // each. A smaller set would mean that two codes share a text.
    EXPECT_EQ(texts.size(), 9u);  // the wave cases and the damaged cases share theirs
}

// Leaves exactly `room` more files that the process can open, until destroyed.
class FewDescriptors {
public:
    // The limit bounds descriptor numbers, not how many are open, so lowering it is not enough:
    // free numbers below the highest one must be filled too. With 9 as the highest and room 16 the
    // limit becomes 26; every free number up to 25 is taken by /dev/null, then 16 are given back.
    explicit FewDescriptors(int room) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        // Only the soft limit moves. The hard limit stays as it was, which lets the destructor
        // raise the soft one again without privileges.
        low.rlim_cur = rlim_t(highest_open() + 1 + room);
        setrlimit(RLIMIT_NOFILE, &low);
        // Runs until open fails, which is the sign that no number below the limit is left.
        for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
        for (int i = 0; i < room && !held_.empty(); ++i) {
            close(held_.back());
            held_.pop_back();
        }
    }
    // Undoes both halves, so code after the enclosing scope can open files as before.
    ~FewDescriptors() {
        for (int fd : held_) close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    // Starts at 2 so that the three standard streams are counted even if closed, and returns that
    // when /proc cannot be read. The entries "." and ".." turn into 0 and change nothing. The
    // listing's own descriptor may be counted as well; the number it leaves free is filled by the
    // constructor.
    static int highest_open() {
        int highest = 2;
        DIR* d = opendir("/proc/self/fd");
        while (dirent* e = d ? readdir(d) : nullptr) highest = std::max(highest, std::atoi(e->d_name));
        if (d) closedir(d);
        return highest;
    }
    // The limit as the constructor found it.
    rlimit saved_{};
    // The /dev/null descriptors that occupy numbers; the constructor takes its room from the back.
    std::vector<int> held_;
};

TEST_F(GstErrors, TooManyOpenFilesIsSaidSoAndEnoughLeftPlays) {
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFF00FF00, 1));
    const struct {
        const char* type;
        const char* file;
    } kinds[] = {{"waveaudio", "good.wav"}, {"avivideo", "clip.avi"}, {"sequencer", "tune.mid"}};
    for (const auto& k : kinds) {
        if (std::string(k.type) == "sequencer" && midiOutGetNumDevs() == 0) continue;
        const std::string element = dir.windows(k.file);
        if (std::string(k.type) == "sequencer") {
            // Asking made the synthesizer on a thread: an open waits for it, so
            // that its loading takes none of the few descriptors.
            MCIDEVICEID id = 0;
            ASSERT_EQ(open_device(k.type, element, id), 0u);
            // The trial device is closed, so the opens below start with no other device of this
            // test open.
            EXPECT_EQ(command(id, MCI_CLOSE), 0u);
        }
        // All of these lie below the 33 that the last block shows to be enough, and 32 tests that
        // boundary from just beneath.
        for (int room : {0, 1, 16, 32}) {
            MCIERROR e = 0;
            MCIDEVICEID id = 0;
            {
                // Only free functions meanwhile: the sanitizers check a virtual call through a pipe.
                FewDescriptors few(room);
                e = open_device(k.type, element, id);
            }
            // Checked once the limit is back, so that reporting a failure is not itself short of
            // descriptors.
            EXPECT_EQ(e, MCIERR_ORV_TOO_MANY_FILES) << k.file << " with room for " << room;
        }
        {
            FewDescriptors few(33);  // the file and what the check asks for
            MCIDEVICEID id = 0;
            ASSERT_EQ(open_device(k.type, element, id), 0u) << k.file;
            // Playing and closing happen under the same low limit: an open that succeeds must not
            // leave a later step to run out.
            EXPECT_EQ(play(id), 0u) << k.file;
            EXPECT_EQ(command(id, MCI_CLOSE), 0u);
        }
    }
    EXPECT_NE(error_text(MCIERR_ORV_TOO_MANY_FILES).find("Too many files are open"), std::string::npos);
}

TEST_F(GstErrors, UnreadableFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    // A copy of the good wave, so the permission taken away below is the only thing that can stop
    // the open.
    write_file(dir.native("locked.wav"), read_file(dir.native("good.wav")));
    chmod(dir.native("locked.wav").c_str(), 0);
    EXPECT_EQ(open_as("waveaudio", "locked.wav"), MCIERR_FILE_READ);
}

TEST_F(GstErrors, OutputThatCannotStart) {
    // The element exists but its folder does not, so it fails on starting; the next sink fails
    // earlier, as no such element can be made. Both count as the hardware's fault.
    use_audio_sink("filesink location=" + dir.native("no/such/folder/out.wav"));
    EXPECT_EQ(open_as("waveaudio", "good.wav"), MCIERR_HARDWARE);
    use_audio_sink("no-such-element-anywhere");
    EXPECT_EQ(open_as("waveaudio", "good.wav"), MCIERR_HARDWARE);
    WAVEOUTCAPSA caps{};
    // The device is still listed while its output is unusable; it only stops claiming volume
    // control.
    EXPECT_EQ(waveOutGetDevCapsA(0, &caps, sizeof caps), 0u);
    EXPECT_EQ(caps.dwSupport & WAVECAPS_VOLUME, 0u);
    // An output that takes no sound at all: the file is not blamed.
    use_audio_sink("capsfilter caps=video/x-raw ! fakesink");
    EXPECT_EQ(open_as("waveaudio", "good.wav"), MCIERR_CANNOT_LOAD_DRIVER);

    use_audio_sink("fakesink");
    // With a working sink the volume flag returns, so the answer has to follow the present sink
    // and must not be kept from an earlier query.
    EXPECT_EQ(waveOutGetDevCapsA(0, &caps, sizeof caps), 0u);
    EXPECT_NE(caps.dwSupport & WAVECAPS_VOLUME, 0u);
    // Ids count from 0, so 1 is the first one past the only device.
    EXPECT_EQ(waveOutGetDevCapsA(1, &caps, sizeof caps), UINT(MMSYSERR_BADDEVICEID));
}

TEST_F(GstErrors, AllThreeDeviceTypesOpenTheirOwnFiles) {
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFF00FF00, 1));
    // The mixed case is deliberate: device type names match in any case. The devices opened here
    // stay open side by side until TearDown.
    EXPECT_EQ(open_as("WaveAudio", "good.wav"), 0u);
    EXPECT_EQ(open_as("avivideo", "clip.avi"), 0u);
    if (midiOutGetNumDevs() > 0) {
        EXPECT_EQ(open_as("sequencer", "tune.mid"), 0u);
    }
}

}  // namespace

namespace {

TEST_F(GstErrors, MidiOutputNeedsASoundfont) {
    unsetenv("ORVELLINE_SOUNDFONT");  // the folders decide
    // native("") is the tree's root, which holds only the wave and the MIDI file from SetUp.
    orv::mm::set_soundfont_folders({dir.native("")});  // no .sf2 here
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    MIDIOUTCAPSA caps{};
    EXPECT_EQ(midiOutGetDevCapsA(MIDI_MAPPER, &caps, sizeof caps), UINT(MMSYSERR_BADDEVICEID));
    // The file itself is good, so the code must name the absent output and not the file.
    EXPECT_EQ(open_as("sequencer", "tune.mid"), MCIERR_SEQ_NOMIDIPRESENT);

    // The font appears after the folders were set and searched once, so the next question must
    // look again. The capital .SF2 checks that the ending matches in any case.
    write_file(dir.native("Some-GM.SF2"), SoundFontFile().bytes());
    EXPECT_EQ(orv::mm::soundfont_path(), dir.native("Some-GM.SF2"));
    // An empty list goes back to the installed fonts, so the rest can run only on a machine that
    // has one.
    orv::mm::set_soundfont_folders({});
    if (!orv::mm::soundfont_path()) GTEST_SKIP() << "no soundfont installed";
    EXPECT_EQ(midiOutGetNumDevs(), 1u);
    EXPECT_EQ(midiOutGetDevCapsA(MIDI_MAPPER, &caps, sizeof caps), 0u);
    EXPECT_NE(caps.dwSupport & MIDICAPS_VOLUME, 0u);
}

// ORVELLINE_SOUNDFONT names the soundfont, whatever the folders hold; one
// that names no file or no sound font leaves no MIDI output, and says why
// once. The folders' fonts are checked too: one that is no sound font is
// passed over.
TEST_F(GstErrors, TheSettingChoosesTheSoundfont) {
    const std::string font = SoundFontFile().bytes();
    dir.file("folder/default-GM.sf2", font);
    dir.file("chosen.sf2", font);
    dir.file("text.sf2", "RIFF");
    // The header still states the full size while half of the bytes are gone.
    dir.file("cut.sf2", font.substr(0, font.size() / 2));
    // The length 12 is given because the text contains zero bytes, at which a plain literal would
    // end. The RIFF size 4 covers just "sfbk", so the container is well formed but has no lists in
    // it.
    dir.file("broken/default-GM.sf2", std::string("RIFF\x04\0\0\0sfbk", 12));
    dir.file("broken/other.sf2", font);
    orv::mm::set_soundfont_folders({dir.native("folder")});
    struct Case {
        const char* what;
        std::optional<std::string> setting;  // nothing: unset
        std::optional<std::string> font;
        std::string said;  // on standard error, the first time
    } cases[] = {
        {"a file", dir.native("chosen.sf2"), dir.native("chosen.sf2"), ""},
        {"unset", std::nullopt, dir.native("folder/default-GM.sf2"), ""},
        {"empty", "", dir.native("folder/default-GM.sf2"), ""},
        {"a folder", dir.native("folder"), std::nullopt,
         "orvelline: ORVELLINE_SOUNDFONT=\"" + dir.native("folder") + "\" names no file; MIDI files cannot be played\n"},
        {"no file", dir.native("missing.sf2"), std::nullopt, ""},
        {"a file that is no sound font", dir.native("text.sf2"), std::nullopt,
         "orvelline: the sound font \"" + dir.native("text.sf2") +
             "\" is not a sound font; MIDI files cannot be played with it\n"},
        {"a sound font cut short", dir.native("cut.sf2"), std::nullopt,
         "orvelline: the sound font \"" + dir.native("cut.sf2") + "\" is cut short; MIDI files cannot be played with it\n"},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        if (c.setting) setenv("ORVELLINE_SOUNDFONT", c.setting->c_str(), 1);
        else unsetenv("ORVELLINE_SOUNDFONT");
        EXPECT_EQ(orv::mm::soundfont_path(), c.font) << c.what;
        // Path, device count and open are asked in turn and must agree; asking several times per
        // setting also gives a message the chance to appear twice.
        EXPECT_EQ(midiOutGetNumDevs(), c.font ? 1u : 0u) << c.what;
        if (!c.font) {
            EXPECT_EQ(open_as("sequencer", "tune.mid"), MCIERR_SEQ_NOMIDIPRESENT) << c.what;
        }
    }
    unsetenv("ORVELLINE_SOUNDFONT");
    orv::mm::set_soundfont_folders({dir.native("broken")});
    // default-GM.sf2 in the same folder is damaged, so the search has to go on to the next font.
    EXPECT_EQ(orv::mm::soundfont_path(), dir.native("broken/other.sf2"));
    // Each said once. (The synthesizer made ahead may say what it makes of
    // the fonts meanwhile.)
    const std::string said = ::testing::internal::GetCapturedStderr();
    for (const Case& c : cases) {
        // An empty text would be found at the start by find and at the end by rfind, and so fail
        // the check for a single occurrence.
        if (c.said.empty()) continue;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        // The first and the last occurrence are the same exactly when the message was printed
        // once.
        EXPECT_EQ(said.find(c.said), said.rfind(c.said)) << c.what << ": " << said;
    }
    EXPECT_NE(said.find(dir.native("broken/default-GM.sf2") + "\" is damaged: it has no INFO list"), std::string::npos) << said;
    orv::mm::set_soundfont_folders({});
}

// The hand-laid font passes the check and the synthesizer's own loading.
TEST_F(GstErrors, AFontThatPassesTheCheckLoads) {
    dir.file("sine.sf2", SoundFontFile().bytes());
    setenv("ORVELLINE_SOUNDFONT", dir.native("sine.sf2").c_str(), 1);
    ASSERT_EQ(midiOutGetNumDevs(), 1u);
    // The open makes the synthesizer load the font, which the device count alone does not prove.
    EXPECT_EQ(open_as("sequencer", "tune.mid"), 0u);
}

}  // namespace
