// DlgDirListA and LB_DIR: drives and directories into a list box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_host.h"
#include "platform/testing/temp_tree.h"

using orv::testing::Harness;
using orv::testing::TempTree;
using Entries = std::vector<std::string>;

namespace {

// The tree is declared before the harness, so it is destroyed after it and the folders outlast the
// program that lists them.
class DirectoryListing : public ::testing::Test {
protected:
    void SetUp() override {
        tree.dir("Music/Jazz");
        tree.dir("Music/.config");
        // On the host a backslash is an ordinary character in a name, but in a DOS path it
        // separates folders. No expected listing contains this folder.
        tree.dir("Music/back\\slash");
        tree.file("Music/song.wav");
        tree.dir("media/usb");
        tree.use_as_root("/dev/sdb1 " + tree.path("media/usb") + " vfat rw 0 0\n", "Music");
        // LBS_SORT fixes the order of the entries, so the tests can compare whole lists without
        // depending on the order in which the file system returns names.
        host::start(h, {.on_create = [](HWND w) { host::listbox(w, 501, RECT{0, 0, 100, 100}, LBS_SORT); }});
        list = h.call([] { return GetDlgItem(host::host().main, 501); });
    }
    int dir_list(const char* path_spec, UINT flags = DDL_DRIVES | DDL_DIRECTORY) {
        // DlgDirListA takes a writable buffer, so the spec is copied into a string first. Null is
        // passed on as null, because a null spec and an empty one are separate inputs that must
        // give the same result.
        return h.call([&] {
            std::string copy = path_spec ? path_spec : "";
            return DlgDirListA(host::host().main, path_spec ? copy.data() : nullptr, 501, 0, flags);
        });
    }
    LRESULT lb_dir(const char* path_spec, UINT flags) {
        return h.call([&] { return SendMessageA(list, LB_DIR, flags, LPARAM(path_spec)); });
    }
    TempTree tree;
    Harness h;
    HWND list = nullptr;
};

// The current directory is Music, below the root of C:, hence the "[..]". Without DDL_DIRECTORY or
// DDL_DRIVES the matching entries are left out, and .config appears only with DDL_HIDDEN.
TEST_F(DirectoryListing, DrivesAndSubdirectoriesOfTheCurrentDirectory) {
    EXPECT_EQ(dir_list(nullptr), TRUE);
    EXPECT_EQ(h.entries(list), (Entries{"[-c-]", "[-d-]", "[..]", "[Jazz]"}));
    EXPECT_EQ(dir_list(""), TRUE);
    EXPECT_EQ(h.entries(list).size(), 4u) << "listed anew, not added to";
    EXPECT_EQ(dir_list(nullptr, DDL_DIRECTORY), TRUE);
    EXPECT_EQ(h.entries(list), (Entries{"[..]", "[Jazz]"}));
    EXPECT_EQ(dir_list(nullptr, DDL_DIRECTORY | DDL_HIDDEN), TRUE);
    EXPECT_EQ(h.entries(list), (Entries{"[..]", "[.config]", "[Jazz]"}));
}

TEST_F(DirectoryListing, APathSpecNamesTheFolderToList) {
    // The root has no parent, so "[..]" is missing here.
    EXPECT_EQ(dir_list("C:\\"), TRUE);
    EXPECT_EQ(h.entries(list), (Entries{"[-c-]", "[-d-]", "[media]", "[Music]"}));
    // The lower-case spec still finds Music/Jazz, and the "*.*" is taken as a file pattern, not as
    // part of the folder. Jazz is empty, which leaves only the drives and the parent.
    EXPECT_EQ(dir_list("c:\\music\\jazz\\*.*"), TRUE);
    EXPECT_EQ(h.entries(list), (Entries{"[-c-]", "[-d-]", "[..]"}));
}

TEST_F(DirectoryListing, AnUnusableSpecReturnsZeroAndLeavesTheList) {
    dir_list(nullptr);
    // In turn: a missing folder, a file where a folder is needed, a drive that isn't mapped, and a
    // network path.
    for (const char* path_spec : {"C:\\nowhere", "C:\\Music\\song.wav", "Q:\\", "\\\\server\\share"})
        EXPECT_EQ(dir_list(path_spec), 0) << path_spec;
    EXPECT_EQ(h.entries(list).size(), 4u);
    // The message reports failure as LB_ERR, unlike the dialog function's 0, and must not clear
    // the list either.
    EXPECT_EQ(lb_dir("C:\\nowhere\\*.*", DDL_DIRECTORY), LB_ERR);
    EXPECT_EQ(h.entries(list).size(), 4u);
}

TEST_F(DirectoryListing, LbDirAddsToWhatIsThereAndGivesTheLastIndex) {
    h.call([this] { SendMessageA(list, LB_ADDSTRING, 0, LPARAM("zzz")); });
    // The two drives sort ahead of "zzz", so the last one added, "[-d-]", sits at index 1. That is
    // the result, not the index 2 of the last entry in the list.
    LRESULT last = lb_dir("C:\\Music\\Jazz", DDL_DRIVES);
    EXPECT_EQ(h.entries(list), (Entries{"[-c-]", "[-d-]", "zzz"}));
    EXPECT_EQ(last, 1);
}

}  // namespace
