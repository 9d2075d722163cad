// _findfirst/_findnext/_findclose, _splitpath and the drive numbers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/folder_index.h"
#include "platform/platform.h"
#include "platform/testing/temp_tree.h"

namespace {

using orv::testing::TempTree;

// One match cut down to what the tests compare; the defaulted == lets whole vectors be compared at
// once.
struct Found {
    std::string name;
    unsigned long size;
    bool directory;
    bool operator==(const Found&) const = default;
};

// Every match of `pattern_path`, sorted by name; nullopt when the search cannot start.
std::optional<std::vector<Found>> search(const std::string& pattern_path) {
    _finddata_t data;
    intptr_t h = _findfirst(pattern_path.c_str(), &data);
    if (h == -1) return std::nullopt;
    std::vector<Found> out;
    // _findfirst has already filled data with the first match, so it is stored before _findnext is
    // asked for another.
    do out.push_back({data.name, data.size, (data.attrib & _A_SUBDIR) != 0});
    while (_findnext(h, &data) == 0);
    EXPECT_EQ(_findclose(h), 0);
    // Plain byte order puts capitals first, so "Track01.WAV" comes before "b.wav" in the expected
    // lists. The order of the search itself is lost here; names_reported keeps it.
    std::sort(out.begin(), out.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
    return out;
}

class FileSearch : public ::testing::Test {
protected:
    void SetUp() override {
        t.file("Music/Track01.WAV", "1234");
        t.file("Music/b.wav", "12");
        t.file("Music/empty.wav", "");
        t.file("Music/notes.txt", "x");
        t.file("Music/wave", "x");
        t.dir("Music/folder.wav");
        t.file("Music/back\\slash.wav", "x");
        t.file("Music/caf\xe9.wav", "abc");  // Latin-1, not UTF-8
        // Music is both the current directory and the folder searched, so patterns without a path
        // look there. The empty mount table leaves no drive from a mount.
        t.use_as_root("", "Music");
    }
    TempTree t;
};

TEST_F(FileSearch, WildcardsMatchWithoutRegardToCaseAndReportSizes) {
    auto all = search("C:\\music\\*.wav");
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (std::vector<Found>{{"Track01.WAV", 4, false},
                                        {"b.wav", 2, false},
                                        {"caf\xe9.wav", 3, false},
                                        {"empty.wav", 0, false},
                                        {"folder.wav", 0, true}}));
    EXPECT_EQ(search("C:\\MUSIC\\?.WAV"), (std::vector<Found>{{"b.wav", 2, false}}));
    EXPECT_EQ(search("*.txt"), (std::vector<Found>{{"notes.txt", 1, false}}));  // the current directory
    // No backslash follows the colon, so the pattern is taken from the current directory of C:,
    // not its root.
    EXPECT_EQ(search("C:*.t?t"), (std::vector<Found>{{"notes.txt", 1, false}}));
    EXPECT_EQ(search("C:\\music\\*.*")->size(), 7u);  // dot or not, the backslash name left out
    // "t" matches "T", the first star takes "rack0", then comes "1", and the last star takes
    // ".WAV".
    EXPECT_EQ(search("C:\\music\\t*1*"), (std::vector<Found>{{"Track01.WAV", 4, false}}));
}

// The names one search reports, in its order.
std::vector<std::string> names_reported(intptr_t h, _finddata_t& data) {
    std::vector<std::string> names;
    do names.push_back(data.name);
    while (_findnext(h, &data) == 0);
    EXPECT_EQ(_findclose(h), 0);
    return names;
}

// "_" (0x5F) comes before "b" (0x62) but after "B" (0x42), so its place at the front shows that
// names are compared in lower case. "B.wav" and "b.wav" are then equal, and their bytes decide:
// 0x42 before 0x62. The byte 0xFF sorts last, as an unsigned value.
TEST_F(FileSearch, MatchesComeInNameOrderWithoutRegardToCaseAndTwinsByTheirBytes) {
    t.file("Music/B.wav", "123");
    t.file("Music/_x.wav");
    t.file("Music/\xff.wav");
    _finddata_t data;
    intptr_t h = _findfirst("C:\\music\\*.wav", &data);
    ASSERT_NE(h, -1);
    EXPECT_EQ(names_reported(h, data), (std::vector<std::string>{"_x.wav", "B.wav", "b.wav", "caf\xe9.wav", "empty.wav",
                                                                 "folder.wav", "Track01.WAV", "\xff.wav"}));
}

TEST_F(FileSearch, ANameGoneBeforeItsTurnIsPassedOver) {
    _finddata_t data;
    intptr_t h = _findfirst("C:\\music\\*.wav", &data);
    ASSERT_NE(h, -1);
    // The search is already open and has b.wav in data. The file removed is one it would have
    // reached later, and _findnext goes on to folder.wav instead of failing or ending there.
    std::filesystem::remove(t.path("Music/empty.wav"));
    EXPECT_EQ(names_reported(h, data), (std::vector<std::string>{"b.wav", "caf\xe9.wav", "folder.wav", "Track01.WAV"}));
}

TEST_F(FileSearch, ASearchThatCannotStartOrFindsNothingGivesMinusOne) {
    _finddata_t data;
    // In turn: a missing folder, a pattern that matches no file, a path with no name after its
    // last backslash, an empty path and an unknown drive. The caller sees the same -1 for each.
    for (const char* pattern_path : {"C:\\nowhere\\*.wav", "C:\\music\\*.mid", "C:\\music\\", "", "Q:\\*.wav"})
        EXPECT_EQ(_findfirst(pattern_path, &data), -1) << pattern_path;
    EXPECT_EQ(_findfirst(nullptr, &data), -1);
    EXPECT_EQ(_findnext(12345, &data), -1);
    EXPECT_EQ(_findclose(12345), -1);
}

// Exact spelling decides between the twins: b.wav has 2 bytes and B.wav has 3, so the size shows
// which one was opened. A path naming a folder finds the folder itself, not its contents.
TEST_F(FileSearch, ANameWithoutWildcardsFindsTheOneFileItOpensWithoutReadingTheFolder) {
    t.file("Music/B.wav", "123");  // a twin of b.wav
    struct Case {
        const char* path;
        std::optional<std::vector<Found>> found;
    } cases[] = {
        {"C:\\music\\b.wav", std::vector<Found>{{"b.wav", 2, false}}},
        {"C:\\music\\B.wav", std::vector<Found>{{"B.wav", 3, false}}},
        {"folder.wav", std::vector<Found>{{"folder.wav", 0, true}}},
        {"C:\\Music", std::vector<Found>{{"Music", 0, true}}},
        {"C:\\music\\gone.wav", std::nullopt},
    };
    for (const Case& c : cases) {
        // The counter runs on across searches, so only its difference before and after one search
        // counts.
        const unsigned long before = orv::fs::directories_read();
        EXPECT_EQ(search(c.path), c.found) << c.path;
        // A name that is not there as written may still exist in another letter case, so the count
        // is not held to zero for gone.wav.
        if (c.found) {
            EXPECT_EQ(orv::fs::directories_read(), before) << c.path;
        }
    }
    // A name found only in another letter case is found by reading the folder.
    EXPECT_EQ(search("C:\\music\\TRACK01.wav"), (std::vector<Found>{{"Track01.WAV", 4, false}}));
}

TEST_F(FileSearch, ANameTooLongForThePathFormIsNotFound) {
    // 9 + 250 + 6 = 265 characters, more than the 260 of MAX_PATH on Windows.
    std::string deep = "C:\\music\\" + std::string(250, 'd') + "\\*.wav";
    _finddata_t data;
    EXPECT_EQ(_findfirst(deep.c_str(), &data), -1);
}

TEST_F(FileSearch, DriveNumbersFollowTheCurrentDrive) {
    t.dir("media/usb/songs");
    // Sets the root a second time, now with a mount, so that D: exists beside C:.
    t.use_as_root("/dev/sdb1 " + t.path("media/usb") + " vfat rw 0 0\n", "Music");
    // Drives count from 1 for A:, so C: is 3 and D: is 4; 0 and 27 below fall outside A: to Z:.
    EXPECT_EQ(_getdrive(), 3);
    EXPECT_EQ(_chdrive(4), 0);
    EXPECT_EQ(_getdrive(), 4);
    char buf[MAX_PATH];
    GetCurrentDirectoryA(sizeof buf, buf);
    EXPECT_STREQ(buf, "D:\\");
    EXPECT_EQ(_chdrive(5), -1);  // no such drive
    EXPECT_EQ(_chdrive(0), -1);
    EXPECT_EQ(_chdrive(27), -1);
    EXPECT_EQ(_getdrive(), 4);
    // Going back by number alone restores the directory C: had, Music, not its root.
    EXPECT_EQ(_chdrive(3), 0);
    GetCurrentDirectoryA(sizeof buf, buf);
    EXPECT_STREQ(buf, "C:\\Music");
}

struct SplitCase {
    // In each case below, the four parts joined in order spell this path again, separators and dot
    // included.
    const char* path;
    const char *drive, *dir, *fname, *ext;
};

TEST(SplitPath, PartsOfAPath) {
    // The directory runs up to the last slash or backslash, and the extension starts at the last
    // dot after it. So "\a.b\name" has no extension, "x.tar.gz" gives "x.tar" and ".gz", and
    // ".hidden" is all extension.
    const SplitCase cases[] = {
        {"c:\\media\\new Songs\\track01.wav", "c:", "\\media\\new Songs\\", "track01", ".wav"},
        {"c:\\track01.wav", "c:", "\\", "track01", ".wav"},
        {"track01.wav", "", "", "track01", ".wav"},
        {"c:\\a.b\\name", "c:", "\\a.b\\", "name", ""},
        {"c:\\dir/x.tar.gz", "c:", "\\dir/", "x.tar", ".gz"},
        {"c:\\dir\\", "c:", "\\dir\\", "", ""},
        {".hidden", "", "", "", ".hidden"},
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
}

TEST(SplitPath, LongPartsAreCutToTheirBuffersAndNullBuffersSkipped) {
    // Each part is 400 characters or more, too long for its buffer, so each is cut to the buffer's
    // size less one for the terminator.
    std::string path = "c:\\" + std::string(400, 'd') + "\\" + std::string(400, 'n') + "." + std::string(400, 'e');
    char dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(path.c_str(), nullptr, dir, fname, ext);
    EXPECT_EQ(std::string(dir).size(), size_t(_MAX_DIR - 1));
    EXPECT_EQ(std::string(fname), std::string(_MAX_FNAME - 1, 'n'));
    EXPECT_EQ(std::string(ext).size(), size_t(_MAX_EXT - 1));
    // A caller that wants one part passes null for the others.
    _splitpath(path.c_str(), nullptr, nullptr, fname, nullptr);
    EXPECT_EQ(fname[0], 'n');
}

}  // namespace
