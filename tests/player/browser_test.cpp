// The file browser over a real directory tree: listing and navigation.
#include <gtest/gtest.h>

#include <filesystem>

#include "player/app/app.h"
#include "player/browse/browse.h"
#include "player_fixture.h"

using player_test::PlayerInTree;
using Entries = std::vector<std::string>;

namespace {

// Drives the player's file browser over a temporary directory tree and checks what it lists and
// where it goes. A test first builds the tree, then calls Start with a folder and, where it needs
// more drives, a mount table. After that it double-clicks entries and compares the list, the
// current directory and the queue. Files created or removed after Start show whether the browser
// reads the disk again.
std::string mount(const orv::testing::TempTree& t, const std::string& where) {
    // One line in the form of /proc/mounts. The closing newline lets several be joined into one
    // table.
    return "/dev/sdb1 " + t.path(where) + " vfat rw 0 0\n";
}

}  // namespace

class Browser : public PlayerInTree {};

TEST_F(Browser, ListsDrivesDirectoriesAndTheNonEmptyMediaFilesLowerCasedAndSorted) {
    tree.file("Music/Track01.WAV", "data");
    tree.file("Music/b side.wav", "data");
    tree.file("Music/Ärger.WAV", "data");  // only ASCII letters are lower-cased
    tree.file("Music/empty.wav", "");
    tree.file("Music/tune.mid", "data");
    // A directory that matches the file pattern: it is listed once, in brackets and with its case
    // kept.
    tree.dir("Music/Live.wav");
    tree.dir("Music/Albums");
    tree.dir("Music/.hidden");
    Start("Music");
    // Drives come first, then the parent, the directories and the files. Ä is encoded above ASCII
    // in UTF-8, so its file sorts after "track01.wav".
    EXPECT_EQ(BrowserEntries(), (Entries{"[-c-]", "[..]", "[Albums]", "[Live.wav]", "b side.wav", "track01.wav", "Ärger.wav"}));
    EXPECT_EQ(h.selection(h.control(IDC_FILES)), 0);
}

TEST_F(Browser, ARootHasNoParentEntryAndEveryDriveIsListed) {
    tree.dir("media/usb");
    tree.dir("mnt/card");
    Start("", mount(tree, "media/usb") + mount(tree, "mnt/card"));
    EXPECT_EQ(BrowserEntries(), (Entries{"[-c-]", "[-d-]", "[-e-]", "[media]", "[mnt]"}));
}

TEST_F(Browser, IntoADirectoryAndBackByItsParent) {
    tree.file("Music/Jazz/take5.wav", "data");
    Start("Music");
    DoubleClickBrowser("[Jazz]");
    EXPECT_EQ(CurrentDirectory(), "C:\\Music\\Jazz");
    EXPECT_EQ(BrowserEntries(), (Entries{"[-c-]", "[..]", "take5.wav"}));
    // Entering a directory leaves nothing selected, unlike the first listing at start, which
    // selects entry 0.
    EXPECT_EQ(h.selection(h.control(IDC_FILES)), -1);
    DoubleClickBrowser("[..]");
    EXPECT_EQ(CurrentDirectory(), "C:\\Music");
    EXPECT_EQ(BrowserEntries(), (Entries{"[-c-]", "[..]", "[Jazz]"}));
}

TEST_F(Browser, AddWithADirectorySelectedEntersItAndRestoresTheTitle) {
    tree.dir("Music/Jazz");
    Start("Music");
    // A scratch title, so the last check fails unless entering the directory really writes the
    // title again.
    h.call([] { SetWindowTextA(GetParent(player.hwndFiles), "peek"); });
    SelectBrowser("[Jazz]");
    Press(IDC_ADD);
    EXPECT_EQ(CurrentDirectory(), "C:\\Music\\Jazz");
    EXPECT_EQ(h.title(), "Orvelline");
}

TEST_F(Browser, TheCurrentDrivesOwnEntryLeadsToItsRoot) {
    tree.dir("Music/Jazz/Live");
    Start("Music/Jazz/Live");
    DoubleClickBrowser("[-c-]");
    EXPECT_EQ(CurrentDirectory(), "C:\\");
    EXPECT_EQ(BrowserEntries(), (Entries{"[-c-]", "[Music]"}));
}

TEST_F(Browser, AnotherDriveAndBackReturnsToTheDirectoryLastCurrentThere) {
    tree.dir("Music/Jazz");
    tree.dir("media/usb/songs");
    Start("Music/Jazz", mount(tree, "media/usb"));
    // D has not been visited yet, so it opens at its root. Later switches return to the directory
    // each drive was left in.
    DoubleClickBrowser("[-d-]");
    EXPECT_EQ(CurrentDirectory(), "D:\\");
    DoubleClickBrowser("[songs]");
    EXPECT_EQ(CurrentDirectory(), "D:\\songs");
    DoubleClickBrowser("[-c-]");
    EXPECT_EQ(CurrentDirectory(), "C:\\Music\\Jazz");
    DoubleClickBrowser("[-d-]");
    EXPECT_EQ(CurrentDirectory(), "D:\\songs");
}

TEST_F(Browser, AFailedChangeLeavesTheLocationAndListsItAgain) {
    tree.dir("Music/Gone");
    tree.dir("media/usb");
    Start("Music", mount(tree, "media/usb"));
    // Removed after Start, so the list still offers both entries when they are double-clicked.
    std::filesystem::remove(tree.path("Music/Gone"));
    std::filesystem::remove(tree.path("media/usb"));  // the drive's folder vanishes: no medium
    tree.file("Music/new.wav", "data");
    DoubleClickBrowser("[Gone]");
    EXPECT_EQ(CurrentDirectory(), "C:\\Music");
    // "new.wav" proves that the list was read again after the failure. Drive D stays listed though
    // its folder has gone.
    EXPECT_EQ(BrowserEntries(), (Entries{"[-c-]", "[-d-]", "[..]", "new.wav"}));
    DoubleClickBrowser("[-d-]");
    EXPECT_EQ(CurrentDirectory(), "C:\\Music");
}

TEST_F(Browser, NamesBeginningWithABracketOrADashAreTakenByTheirFirstCharacters) {
    // The opening bracket marks a directory, and the first and last characters are then dropped:
    // "[x].wav" becomes "x].wa".
    tree.file("Music/[x].wav", "data");  // a file that reads as a directory entry
    tree.dir("Music/x].wa");             // ...and the directory its inner text names
    // Listed as "[-d-stuff]", whose start "[-d" is enough to choose drive D.
    tree.dir("Music/-d-stuff");          // a directory that reads as drive D
    tree.dir("media/usb");
    Start("Music", mount(tree, "media/usb"));
    DoubleClickBrowser("[x].wav");
    EXPECT_EQ(CurrentDirectory(), "C:\\Music\\x].wa");
    EXPECT_TRUE(QueueEntries().empty()) << "it cannot be queued";
    DoubleClickBrowser("[..]");
    DoubleClickBrowser("[-d-stuff]");
    EXPECT_EQ(CurrentDirectory(), "D:\\");
}

TEST_F(Browser, AFileListedLowerCasedOpensUnderThatName) {
    tree.file("Music/Track01.WAV", "RIFF....WAVE");
    Start("Music");
    DoubleClickBrowser("track01.wav");
    ASSERT_EQ(QueueEntries(), (Entries{"c:\\music\\track01.wav"}));
    // Five zeroed bytes for a read of four, so the text stays terminated.
    char head[5] = "";
    h.call([&] {
        char path[MAX_PATH];
        // mmioOpenA takes a non-const pointer, so the path goes into a writable buffer. Its
        // lower-case spelling must still find "Track01.WAV".
        strcpy(path, "c:\\music\\track01.wav");
        HMMIO f = mmioOpenA(path, nullptr, MMIO_READ);
        // A failure here leaves only the lambda; head then stays empty and the comparison below
        // fails too.
        ASSERT_NE(f, nullptr);
        mmioRead(f, head, 4);
        mmioClose(f, 0);
    });
    EXPECT_STREQ(head, "RIFF");
}

TEST_F(Browser, ANameThatIsNotUtf8ListsQueuesAndOpensWithItsBytes) {
    // Neither byte is valid UTF-8 here: 0xE9 lacks its continuation bytes, and 0xFF occurs in no
    // UTF-8 text.
    const std::string name = "caf\xe9 \xff.wav";
    tree.file("Music/" + name, "RIFF");
    tree.dir("Music/d\xe9j\xe0");
    Start("Music");
    EXPECT_EQ(BrowserFiles(), Entries{name});
    DoubleClickBrowser(name);
    EXPECT_EQ(QueueEntries(), Entries{"c:\\music\\" + name});
    DoubleClickBrowser("[d\xe9j\xe0]");
    EXPECT_EQ(CurrentDirectory(), "C:\\Music\\d\xe9j\xe0");
}

TEST_F(Browser, ADirectoryTooLongForThePatternListsNoFile) {
    // "C:\" and the folder make 249 characters: the longest that still lists.
    const std::string fits(246, 'f');
    // One character more, 3 + 247 = 250. The directory can still be entered and lists its drive
    // and parent, but no file.
    const std::string too_long(247, 'g');
    tree.file(fits + "/a.wav", "data");
    tree.file(too_long + "/b.wav", "data");
    Start(fits);
    EXPECT_EQ(BrowserFiles(), Entries{"a.wav"});
    DoubleClickBrowser("[..]");
    DoubleClickBrowser("[" + too_long + "]");
    EXPECT_EQ(CurrentDirectory(), "C:\\" + too_long);
    EXPECT_EQ(BrowserEntries(), (Entries{"[-c-]", "[..]"}));
}

TEST_F(Browser, OtherFileKindsAreListedByTheirOwnPattern) {
    tree.file("clip.AVI", "data");
    tree.file("song.mid", "data");
    tree.file("take.wav", "data");
    tree.dir("Folder.avi");
    Start();
    // Indexed by the FT_ value itself, so the order must follow those constants; slot 0 is unused.
    const char* const expected[] = {"", "clip.avi", "song.mid", "take.wav"};
    for (int type : {FT_VIDEO, FT_MIDI, FT_WAVE}) {
        h.call([type] {
            player.nFileType = type;
            RefreshBrowser(GetParent(player.hwndFiles));
        });
        EXPECT_EQ(BrowserFiles(), Entries{expected[type]}) << type;
    }
}
