#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/fs/current_directory.h"
#include "platform/fs/folder_index.h"
#include "platform/fs/path_mapping.h"
#include "platform/testing/temp_tree.h"

namespace {

using orv::fs::absolute_path;
using orv::fs::to_native;
using orv::fs::to_windows;
using orv::testing::TempTree;

// A folder as one unchanged for an hour: its modification time set back.
void settle(const std::string& native) {
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, native.c_str(), times, 0), 0) << native;
}

class PathMapping : public ::testing::Test {
protected:
    void SetUp() override {
        t.dir("home/ann/Music");
        t.dir("media/usb/songs");
        // One line in the layout of /proc/mounts: device, mount point, type, options, two numbers.
        // It is what makes media/usb appear as drive D: in the tests.
        t.use_as_root("/dev/sdb1 " + t.path("media/usb") + " vfat rw 0 0\n", "home/ann");
    }
    TempTree t;
};

TEST_F(PathMapping, AbsoluteForms) {
    // Each drive keeps its own current directory, and the last change also picks the current
    // drive. D: goes first so that C: ends up current: "x.wav" then lands in C:\home\ann, while
    // "d:tune.mid" still finds D:\songs.
    ASSERT_TRUE(orv::fs::change_directory("D:\\songs"));
    ASSERT_TRUE(orv::fs::change_directory("C:\\home\\ann"));
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\a\\b", "C:\\a\\b"},
        {"c:/a/b/", "C:\\a\\b"},
        {"C:\\a\\.\\b\\..\\c", "C:\\a\\c"},
        {"C:\\..\\..\\x", "C:\\x"},
        {"C:", "C:\\home\\ann"},
        {"x.wav", "C:\\home\\ann\\x.wav"},
        {"..\\bob", "C:\\home\\bob"},
        {"\\top", "C:\\top"},
        {"d:tune.mid", "D:\\songs\\tune.mid"},
        {"D:\\", "D:\\"},
    };
    for (const Case& c : cases) {
        auto p = absolute_path(c.in);
        ASSERT_TRUE(p) << c.in;
        EXPECT_EQ(p->str(), c.out) << c.in;
    }
}

TEST_F(PathMapping, RefusedForms) {
    EXPECT_FALSE(absolute_path(""));
    EXPECT_FALSE(absolute_path("\\\\server\\share"));
    EXPECT_FALSE(absolute_path(std::string(300, 'a')));
    // Both names are short enough alone, but the whole comes to 3 + 200 + 1 + 100 = 304
    // characters, so it is the total length that is refused.
    EXPECT_FALSE(absolute_path("C:\\" + std::string(200, 'a') + "\\" + std::string(100, 'b')));
    EXPECT_FALSE(to_native("Q:\\nothing"));  // no such drive
}

TEST_F(PathMapping, NamesFoundCaseInsensitivelyOnEachDrive) {
    t.file("home/ann/Music/Track01.WAV");
    t.file("media/usb/songs/Tune.mid");
    EXPECT_EQ(to_native("c:\\HOME\\ann\\music\\track01.wav"), t.path("home/ann/Music/Track01.WAV"));
    EXPECT_EQ(to_native("d:\\SONGS\\tune.MID"), t.path("media/usb/songs/Tune.mid"));
    // The mounted directory stays reachable through C: as well, so two program paths lead to the
    // same native one.
    EXPECT_EQ(to_native("C:\\media\\USB"), t.path("media/usb"));
    EXPECT_EQ(to_native("D:\\"), t.path("media/usb"));
}

TEST_F(PathMapping, UnmatchedNamesAreKeptAsSpelt) {
    EXPECT_EQ(to_native("C:\\home\\ANN\\New\\Sub.wav"), t.path("home/ann/New/Sub.wav"));
    // The resolved program form takes the disk's spelling for the parts that were found (Music)
    // and the caller's for the part that was not (Gone.wav).
    auto r = orv::fs::resolve("c:\\home\\ann\\MUSIC\\Gone.wav");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->windows, "C:\\home\\ann\\Music\\Gone.wav");
}

TEST_F(PathMapping, PreferenceAmongNamesThatDifferInCase) {
    // SetUp already made Music, so there are now three twins.
    t.dir("home/ann/music");
    t.dir("home/ann/MUSIC");
    // The exact spelling first, then the first in byte order.
    EXPECT_EQ(to_native("C:\\home\\ann\\music"), t.path("home/ann/music"));
    EXPECT_EQ(to_native("C:\\home\\ann\\Music"), t.path("home/ann/Music"));
    // No twin is spelt mUsic, so byte order decides: capitals sort before small letters, which
    // puts MUSIC ahead of Music and music.
    EXPECT_EQ(to_native("C:\\home\\ann\\mUsic"), t.path("home/ann/MUSIC"));
    // A directory the program made current wins, and so do the names on its path,
    // even after the program has moved on.
    t.dir("home/ann/Music/Live");
    ASSERT_TRUE(orv::fs::change_directory("C:\\home\\ann\\Music\\Live"));
    ASSERT_TRUE(orv::fs::change_directory("C:\\"));
    EXPECT_EQ(to_native("C:\\home\\ann\\music\\live\\a.wav"), t.path("home/ann/Music/Live/a.wav"));
    // An exact spelling now loses to Music, which lies on the path of the directory made current
    // above.
    EXPECT_EQ(to_native("C:\\home\\ann\\MUSIC"), t.path("home/ann/Music"));
}

TEST_F(PathMapping, TwinsAreTriedInTurnUntilOneLeadsToTheFile) {
    t.file("home/ann/Music/a.wav");
    t.file("home/ann/music/b.wav");
    t.file("home/ann/MUSIC/Live/c.wav");
    t.file("home/ann/music/LIVE/d.wav");
    // Makes Music the preferred twin for all the cases. It has no Live here, so live\c.wav is
    // found under MUSIC; MUSIC/Live in turn lacks d.wav, so the search backs out and goes on to
    // music/LIVE.
    ASSERT_TRUE(orv::fs::change_directory("C:\\home\\ann\\Music"));
    struct Case {
        const char* path;
        const char* native;
    } cases[] = {
        {"C:\\home\\ann\\music\\a.wav", "home/ann/Music/a.wav"},  // the current one, which has it
        {"C:\\home\\ann\\music\\b.wav", "home/ann/music/b.wav"},  // the current one lacks it: the exact spelling
        {"C:\\home\\ann\\Music\\live\\c.wav", "home/ann/MUSIC/Live/c.wav"},
        {"C:\\home\\ann\\MUSIC\\live\\d.wav", "home/ann/music/LIVE/d.wav"},
        {"C:\\home\\ann\\MUSIC\\new.wav", "home/ann/Music/new.wav"},  // in none: the preferred twin
    };
    for (const Case& c : cases) EXPECT_EQ(to_native(c.path), t.path(c.native)) << c.path;
}

TEST_F(PathMapping, TryingTwinsReadsNoMoreDirectoriesThanTheBudget) {
    // Four twins at each of four levels under C:\twins: trying every way down
    // to a name that is in none would read 1 + 4 + 16 + 64 + 256 directories.
    const char* const kTwins[] = {"ab", "aB", "Ab", "AB"};
    std::vector<std::string> level{"twins"};
    for (int depth = 0; depth < 4; ++depth) {
        std::vector<std::string> deeper;
        for (const std::string& dir : level)
            for (const char* twin : kTwins) deeper.push_back(dir + "/" + twin);
        level = std::move(deeper);
    }
    for (const std::string& dir : level) t.dir(dir);
    struct Case {
        const char* path;
        const char* native;
        unsigned long reads;
    } cases[] = {
        {"C:\\home\\ann\\Music", "home/ann/Music", 0},      // there as written
        {"C:\\twins\\ab\\ab\\ab\\ab", "twins/ab/ab/ab/ab", 0},
        {"C:\\TWINS\\aB\\Ab\\AB\\ab", "twins/aB/Ab/AB/ab", 1},  // only the root read, for "twins"
        // The budget of 64 spent in vain, then along the preferred way only the
        // folders where no name is there as written: the last (and the root).
        {"C:\\twins\\ab\\ab\\ab\\ab\\gone.wav", "twins/ab/ab/ab/ab/gone.wav", 64 + 1},
        {"C:\\TWINS\\aB\\Ab\\AB\\ab\\gone", "twins/aB/Ab/AB/ab/gone", 64 + 2},
    };
    // At most: the folders were just made, but one found unchanged for a while is not read again.
    for (const Case& c : cases) {
        const unsigned long before = orv::fs::directories_read();
        EXPECT_EQ(to_native(c.path), t.path(c.native)) << c.path;
        EXPECT_LE(orv::fs::directories_read() - before, c.reads) << c.path;
    }
}

TEST_F(PathMapping, AFolderIsReadOnlyWhereNoNameThereAsWrittenOrMadeCurrentLeadsOn) {
    t.file("home/ann/Music/Track01.WAV");
    t.file("home/ann/Music/a.wav");
    t.file("home/ann/music/a.wav");
    settle(t.path("home/ann/Music"));
    ASSERT_TRUE(orv::fs::change_directory("C:\\home\\ann\\Music"));
    struct Case {
        const char* path;
        const char* native;
        unsigned long reads;
    } cases[] = {
        {"C:\\home\\ann\\Music\\a.wav", "home/ann/Music/a.wav", 0},
        {"c:\\home\\ann\\music\\a.wav", "home/ann/Music/a.wav", 0},  // the current one before the exact twin
        {"c:\\home\\ann\\music\\track01.wav", "home/ann/Music/Track01.WAV", 1},
        {"c:\\home\\ann\\music\\TRACK01.wav", "home/ann/Music/Track01.WAV", 0},  // its index kept
    };
    for (const Case& c : cases) {
        const unsigned long before = orv::fs::directories_read();
        EXPECT_EQ(to_native(c.path), t.path(c.native)) << c.path;
        EXPECT_EQ(orv::fs::directories_read() - before, c.reads) << c.path;
    }
}

TEST_F(PathMapping, AFolderThatChangedIsReadAgain) {
    t.file("home/ann/Music/Track01.WAV");
    settle(t.path("home/ann/Music"));
    ASSERT_TRUE(to_native("C:\\home\\ann\\Music\\track01.wav"));
    t.file("home/ann/Music/Track02.WAV");
    struct Step {
        bool settle;
        unsigned long reads;
    } steps[] = {
        {false, 1},  // changed
        {false, 1},  // changed just now: not kept, since a change as soon after could keep its time
        {true, 1},   // unchanged for a while: read and kept
        {false, 0},
    };
    for (const Step& s : steps) {
        if (s.settle) settle(t.path("home/ann/Music"));
        const unsigned long before = orv::fs::directories_read();
        EXPECT_EQ(to_native("C:\\home\\ann\\Music\\track02.wav"), t.path("home/ann/Music/Track02.WAV"));
        EXPECT_EQ(orv::fs::directories_read() - before, s.reads);
    }
}

TEST_F(PathMapping, NameHoldingABackslashHasNoProgramForm) {
    // Both entries would read C:\home\ann\back\slash in program form; refusing the name that holds
    // the backslash keeps that form unambiguous.
    t.file("home/ann/back\\slash");
    t.file("home/ann/back/slash");
    EXPECT_FALSE(to_windows(t.path("home/ann/back\\slash")));
    EXPECT_FALSE(to_windows(t.path("home/ann/back\\slash/x.wav")));
    EXPECT_EQ(to_windows(t.path("home/ann/back/slash")), "C:\\home\\ann\\back\\slash");
}

TEST_F(PathMapping, BytesThatAreNotUtf8AreKept) {
    // Neither byte is valid UTF-8 where it stands. Lookup must still fold the ASCII letters around
    // them and pass the bytes through unchanged.
    std::string name = "caf\xE9 \xFF.wav";
    t.file("home/ann/" + name);
    EXPECT_EQ(to_native("C:\\home\\ann\\CAF\xE9 \xFF.WAV"), t.path("home/ann/" + name));
    EXPECT_EQ(to_windows(t.path("home/ann/" + name)), "C:\\home\\ann\\" + name);
}

TEST_F(PathMapping, NativeToProgramForm) {
    EXPECT_EQ(to_windows(t.root()), "C:\\");
    EXPECT_EQ(to_windows(t.path("home/ann")), "C:\\home\\ann");
    EXPECT_EQ(to_windows(t.path("media/usb/songs")), "D:\\songs");
    // The mount point itself belongs to D:, although it also lies under the root of C:.
    EXPECT_EQ(to_windows(t.path("media/usb")), "D:\\");
    EXPECT_FALSE(to_windows("relative/path"));
    EXPECT_FALSE(to_windows("/outside/the/root"));
}

}  // namespace
