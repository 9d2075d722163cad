/*
 * Checks how drive letters are given out from a mount table. C: is the root of the temporary tree,
 * and mount points in the media folders follow from D: in the byte order of their paths. Each test
 * writes its own table, then looks at list_drives, or at the lookups by letter and by native path.
 */
#include <gtest/gtest.h>

#include "platform/fs/drives.h"
#include "platform/testing/temp_tree.h"

namespace {

using orv::fs::list_drives;
using orv::testing::TempTree;

// One line in the form of the system's mount table: device, mount point, type, options and two
// numbers.
std::string table_line(const std::string& where) { return "/dev/sdx1 " + where + " vfat rw 0 0\n"; }

TEST(Drives, MountPointsInMediaFoldersTakeLettersInSortedOrder) {
    TempTree t;
    // Eight lines out of order, of which four count. The one under srv is in no media folder,
    // deeper lies inside another mount, bob is a different user and proc is no media mount. With
    // C: that makes five drives.
    std::string mounts = table_line(t.path("mnt/zeta")) + table_line(t.path("media/usb")) +
                         table_line(t.path("run/media/ann/card")) + table_line(t.path("media/ann/stick")) +
                         table_line(t.path("srv/elsewhere")) + table_line(t.path("media/usb/deeper")) +
                         table_line(t.path("run/media/bob/other")) + "proc /proc proc rw 0 0\n";
    t.use_as_root(mounts);

    auto drives = list_drives();
    ASSERT_EQ(drives.size(), 5u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[0].root, t.root());
    // Byte order of the native paths: media/ann/stick < media/usb < mnt/zeta < run/media/ann/card.
    EXPECT_EQ(drives[1].root, t.path("media/ann/stick"));
    EXPECT_EQ(drives[2].root, t.path("media/usb"));
    EXPECT_EQ(drives[3].root, t.path("mnt/zeta"));
    EXPECT_EQ(drives[4].root, t.path("run/media/ann/card"));
    for (size_t i = 1; i < drives.size(); ++i) EXPECT_EQ(drives[i].letter, char('C' + i));
}

TEST(Drives, EscapedNamesAndTrailingSlashesInTheMountTable) {
    TempTree t;
    // The table writes a space as the octal escape \040, which must come back as a space; the
    // slash after mnt/b must go.
    t.use_as_root(table_line(t.path("media/My\\040Disk")) + table_line(t.path("mnt/b/")));
    auto drives = list_drives();
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[1].root, t.path("media/My Disk"));
    EXPECT_EQ(drives[2].root, t.path("mnt/b"));
}

TEST(Drives, ListIsReadAnewEachTime) {
    TempTree t;
    t.use_as_root(table_line(t.path("media/a")));
    EXPECT_EQ(list_drives().size(), 2u);
    // The path media/0 sorts before media/a, so the newcomer takes D: and the drive listed earlier
    // moves to E:.
    std::ofstream(t.path("mounts.txt")) << table_line(t.path("media/a")) << table_line(t.path("media/0"));
    auto drives = list_drives();
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[1].root, t.path("media/0"));
    std::ofstream(t.path("mounts.txt")) << "";
    EXPECT_EQ(list_drives().size(), 1u);
}

TEST(Drives, MissingMountTableLeavesOnlyC) {
    TempTree t;
    // Set up directly, because the path of the table must name a file that does not exist.
    orv::fs::set_drive_setup({t.root(), t.path("no-such-table"), "ann"});
    auto drives = list_drives();
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].letter, 'C');
}

TEST(Drives, FindAndOwningDrive) {
    TempTree t;
    t.use_as_root(table_line(t.path("media/usb")));
    ASSERT_TRUE(orv::fs::find_drive('d'));
    EXPECT_EQ(orv::fs::find_drive('D')->root, t.path("media/usb"));
    EXPECT_FALSE(orv::fs::find_drive('E'));
    EXPECT_EQ(orv::fs::drive_of_native(t.path("media/usb/x")).letter, 'D');
    // The text "media/usb" also begins "media/usbx", so a match must end at a separator. The
    // folder media lies above the mount and belongs to C: too.
    EXPECT_EQ(orv::fs::drive_of_native(t.path("media/usbx")).letter, 'C');
    EXPECT_EQ(orv::fs::drive_of_native(t.path("media")).letter, 'C');
}

}  // namespace
