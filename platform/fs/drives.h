// Drive letters over the native tree: C: is the root, and each mount point
// standing directly in one of the removable-media folders takes the next
// letter from D: in sorted order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::fs {

struct Drive {
    char letter = 'C';
    std::string root;  // native directory; "/" or without trailing slash
};

// Where the drive list comes from. Tests point it at a temporary tree.
struct DriveSetup {
    std::string root = "/";                      // the native directory that is C:
    std::string mounts = "/proc/self/mounts";    // mount table in fstab form
    std::string user;                            // empty: the login name of the process
};

void set_drive_setup(DriveSetup setup);
const DriveSetup& drive_setup();

// Read anew at every call: mounts come and go.
std::vector<Drive> list_drives();
std::optional<Drive> find_drive(char letter);
// The drive whose root holds `native` most closely (C: when no other does).
Drive drive_of_native(std::string_view native);

}  // namespace orv::fs
