/*
 * Checks that each drive keeps a current directory of its own and that changing it moves the Linux
 * process too. The fixture builds a temporary tree in which C: is the root and D: the mounted
 * media/usb, starting in home/ann. Tests change directory or drive, then read the result back
 * through current(), in places comparing it with the process's own directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/current_directory.h"
#include "platform/platform.h"
#include "platform/testing/temp_tree.h"

namespace {

using orv::testing::TempTree;

class CurrentDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        t.dir("home/ann/Music");
        t.dir("media/usb/songs");
        t.file("home/ann/notes.txt");
        // Comes after the folders are made: the mount line, in the form of /proc/mounts, is what
        // gives media/usb the letter D:.
        t.use_as_root("/dev/sdb1 " + t.path("media/usb") + " vfat rw 0 0\n", "home/ann");
    }
    std::string current() {
        char buf[MAX_PATH];
        DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
        EXPECT_LT(n, sizeof buf);
        return std::string(buf, n);
    }
    TempTree t;
};

TEST_F(CurrentDirectory, StartsAtTheProcessDirectory) {
    EXPECT_EQ(current(), "C:\\home\\ann");
    EXPECT_EQ(orv::fs::current_drive(), 'C');
}

TEST_F(CurrentDirectory, BufferTooSmallGivesTheSizeNeeded) {
    char buf[12] = "untouched";
    EXPECT_EQ(GetCurrentDirectoryA(11, buf), 12u);  // "C:\home\ann" and its terminator
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), 12u);
    // Success counts 11 characters without the terminator; the two failures above count it in.
    EXPECT_EQ(GetCurrentDirectoryA(12, buf), 11u);
    EXPECT_STREQ(buf, "C:\\home\\ann");
}

TEST_F(CurrentDirectory, ChangingKeepsTheNamesOnDiskAndMovesTheProcess) {
    ASSERT_TRUE(SetCurrentDirectoryA("music"));
    EXPECT_EQ(current(), "C:\\home\\ann\\Music");
    EXPECT_EQ(std::filesystem::current_path(), t.path("home/ann/Music"));
    ASSERT_TRUE(SetCurrentDirectoryA(".."));
    EXPECT_EQ(current(), "C:\\home\\ann");
}

TEST_F(CurrentDirectory, EachDriveKeepsItsOwn) {
    // A drive not yet visited stands at its root.
    EXPECT_EQ(orv::fs::current_directory_of('D'), "D:\\");
    ASSERT_TRUE(SetCurrentDirectoryA("d:\\SONGS"));
    EXPECT_EQ(current(), "D:\\songs");
    EXPECT_EQ(orv::fs::current_drive(), 'D');
    EXPECT_EQ(std::filesystem::current_path(), t.path("media/usb/songs"));
    EXPECT_EQ(orv::fs::current_directory_of('C'), "C:\\home\\ann");

    // No path is given, so C: comes back where it was left.
    ASSERT_TRUE(orv::fs::change_drive('c'));
    EXPECT_EQ(current(), "C:\\home\\ann");
    EXPECT_EQ(std::filesystem::current_path(), t.path("home/ann"));
    ASSERT_TRUE(orv::fs::change_drive('D'));
    EXPECT_EQ(current(), "D:\\songs");
    EXPECT_FALSE(orv::fs::change_drive('Q'));
    EXPECT_EQ(current(), "D:\\songs");
}

TEST_F(CurrentDirectory, FailuresChangeNothing) {
    const char* bad[] = {"C:\\home\\ann\\notes.txt", "C:\\no\\such", "Q:\\", "", nullptr};
    for (const char* p : bad) {
        EXPECT_FALSE(SetCurrentDirectoryA(p)) << (p ? p : "(null)");
        EXPECT_EQ(current(), "C:\\home\\ann");
    }
    // Only the starting directory is listed: a refused change leaves no record.
    EXPECT_EQ(orv::fs::directories_made_current(), std::vector<std::string>{t.path("home/ann")});
}

}  // namespace
