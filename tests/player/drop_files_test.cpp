// Files dropped on the main window open as files named on the command line;
// a folder dropped queues its files of the kind in the browser's order.
#include <gtest/gtest.h>

#include "player_fixture.h"
#include "tests/support/case_name.h"

using player_test::PlayerInTree;
using Entries = std::vector<std::string>;

namespace {

// Drops files, folders and URIs on the player's main window and checks the queue, the message box
// and the browser's folder. The parameterised test turns tree names into native paths, leaves URIs
// as they are, performs the drop and compares the three results. Two further tests cover a window
// that refuses drops and a drop of 701 names. The tree is built before Start, which opens the
// browser in Music.
struct DropCase {
    const char* name;
    Entries dropped;     // in the tree; "http:" and the like as they are
    Entries queued;
    std::string box;     // the box's text after "These files were not opened:"; empty: none
    std::string folder;  // the browser's folder after the drop
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DroppedFiles : public PlayerInTree, public ::testing::WithParamInterface<DropCase> {
public:
    void SetUp() override {
        for (const char* name : {"Music/b.wav", "Music/a.wav", "Music/tune.mid", "Music/Album/Z.wav",
                                 "Music/Album/m.wav", "Music/Album/x.mid", "Music/Album/Inner/deep.wav"})
            tree.file(name, "data");
        // Matches the wave pattern but holds nothing, so it must appear in no expected queue.
        tree.file("Music/Album/empty.wav", "");
    }
    std::string Dropped(const std::string& name) const {
        // A colon marks a URI, which goes through unchanged. Names in the tree must therefore
        // contain none.
        return name.find(':') != std::string::npos ? name : tree.native(name);
    }
};

TEST_P(DroppedFiles, OpenAsTheCommandLineAndFoldersQueueTheirFiles) {
    const DropCase& c = GetParam();
    Start("Music");
    Entries files;
    for (const std::string& name : c.dropped) files.push_back(Dropped(name));
    h.drop_files(h.main_window(), files);
    EXPECT_EQ(QueueEntries(), c.queued);
    EXPECT_EQ(OpenBox(), c.box.empty() ? "" : "Orvelline: These files were not opened:" + c.box);
    EXPECT_EQ(CurrentDirectory(), c.folder);
    // A drop that queues anything also starts playing, with no press of Play.
    if (!c.queued.empty()) {
        EXPECT_EQ(PlayerFlags().playing, 1);
    }
}

// The first file settles the kind: after "tune.mid" the folder gives only "x.mid", and "a.wav" is
// reported. Files dropped by name keep their order and case, while those from a folder come sorted
// and lower-cased, so "Z.wav" becomes "z.wav". "Inner/deep.wav" is never expected, because
// subfolders are not searched.
INSTANTIATE_TEST_SUITE_P(
    Drops, DroppedFiles,
    ::testing::Values(
        DropCase{"twoWaveFilesAndAFolder",
                 {"Music/b.wav", "Music/a.wav", "Music/Album"},
                 {"C:\\Music\\b.wav", "C:\\Music\\a.wav", "c:\\music\\album\\m.wav", "c:\\music\\album\\z.wav"},
                 "",
                 "C:\\Music"},
        DropCase{"aFolderAloneTakesTheCurrentKind",
                 {"Music/Album"},
                 {"c:\\music\\album\\m.wav", "c:\\music\\album\\z.wav"},
                 "",
                 "C:\\Music"},
        DropCase{"aMidiFileFirstMakesTheFolderGiveItsMidi",
                 {"Music/tune.mid", "Music/Album", "Music/a.wav"},
                 {"C:\\Music\\tune.mid", "c:\\music\\album\\x.mid"},
                 " the kind chosen is Midi (.mid).\nC:\\Music\\a.wav: of another kind",
                 "C:\\Music"},
        DropCase{"otherSchemesAndMissingFilesAreNamed",
                 {"http://example.org/a.wav", "Music/a.wav", "smb://host/share/b.wav", "Music/gone.wav"},
                 {"C:\\Music\\a.wav"},
                 " the kind chosen is Wave (.wav).\nhttp://example.org/a.wav: not a local file\n"
                 "smb://host/share/b.wav: not a local file\nC:\\Music\\gone.wav: not found",
                 "C:\\Music"},
        DropCase{"onlyURIsOfNoLocalFile",
                 {"file://elsewhere/srv/a.wav"},
                 {},
                 "\nfile://elsewhere/srv/a.wav: not a local file",
                 "C:\\Music"}),
    orv::testing::CaseName());

TEST_F(PlayerInTree, ADropOnAWindowThatDoesNotAcceptFilesDoesNothing) {
    tree.file("Music/a.wav", "data");
    Start("Music");
    HWND main = h.main_window();
    // Acceptance is withdrawn after Start. The drop must then leave no queue entry and no message
    // box.
    h.call([main] { DragAcceptFiles(main, FALSE); return 0; });
    h.drop_files(main, {tree.native("Music/a.wav")});
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(OpenBox(), "");
}

TEST_F(PlayerInTree, EveryFileOfALargeDropIsQueuedOrNamed) {
    // More files than one part of a hand-off, and a name too long for a path.
    Entries names, dropped, queued;
    for (int i = 0; i < 700; ++i) {
        // Starting at 1000 keeps the numbers at four digits, f1000 to f1699.
        names.push_back("Music/f" + std::to_string(1000 + i) + ".wav");
        tree.file(names.back(), "data");
        dropped.push_back(tree.native(names.back()));
    }
    const std::string long_name = tree.native("Music/") + std::string(300, 'x') + ".wav";
    // Placed between f1299 and f1300, so the test also shows that the files after a rejected name
    // are still queued.
    dropped.insert(dropped.begin() + 300, long_name);
    Start("Music");
    for (const std::string& name : names) queued.push_back(tree.windows(name));
    h.drop_files(h.main_window(), dropped);
    EXPECT_EQ(QueueEntries(), queued);
    ASSERT_EQ(h.open_boxes().size(), 1u);
    const std::string box = h.open_boxes().back().text;
    // rfind with position 0 matches only at the beginning, so this tests how the text starts.
    EXPECT_EQ(box.rfind("These files were not opened: the kind chosen is Wave (.wav).\n", 0), 0u) << box;
    EXPECT_NE(box.find(": a path too long"), std::string::npos) << box;
    // 200 of the 300 letters are enough, which leaves the box free to shorten the name.
    EXPECT_NE(box.find(std::string(200, 'x')), std::string::npos) << box;
    EXPECT_EQ(PlayerFlags().playing, 1);
}

}  // namespace
