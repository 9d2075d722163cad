// A folder of the fuzz process's own for the files its inputs become.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orv::fuzz {

struct ScratchDir {
    std::string path;
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's within pattern itself, and path takes a copy of the result.
        path = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form reports failure without throwing a filesystem error out of the
        // destructor.
        std::filesystem::remove_all(path, ec);
    }
};

inline const std::string& scratch_dir() {
    // Made on the first call, shared by the whole process and removed at normal exit.
    static const ScratchDir dir;
    return dir.path;
}

inline std::string write_input(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = scratch_dir() + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

}  // namespace orv::fuzz
