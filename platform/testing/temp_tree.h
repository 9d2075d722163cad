// A temporary directory tree for tests: files and folders made on demand,
// named natively or in the program's form, and able to stand in for the
// native root with a mount table of its own. Removed with everything in it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fs/current_directory.h"
#include "platform/fs/drives.h"
#include "platform/fs/path_mapping.h"

namespace orv::testing {

class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-test-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    ~TempTree() {
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(root_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& rel) const { return root_ + "/" + rel; }
    std::string native(const std::string& rel) const { return path(rel); }
    // The program's form (C:\...) of a name in the tree.
    std::string windows(const std::string& rel) const { return fs::to_windows(path(rel)).value(); }

    void dir(const std::string& rel) const { std::filesystem::create_directories(path(rel)); }
    void file(const std::string& rel, const std::string& content = "x") const {
        std::filesystem::create_directories(std::filesystem::path(path(rel)).parent_path());
        std::ofstream(path(rel), std::ios::binary) << content;
    }

    // Makes this tree the native root, with the given mount table, and
    // starts the process in `start` inside it.
    void use_as_root(const std::string& mounts = "", const std::string& start = "") const {
        std::ofstream(path("mounts.txt")) << mounts;
        fs::set_drive_setup({root_, path("mounts.txt"), "ann"});
        std::filesystem::current_path(start.empty() ? root_ : path(start));
        fs::reset_current_directories();
    }

private:
    std::string root_;
};

}  // namespace orv::testing
