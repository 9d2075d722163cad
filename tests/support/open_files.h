// What files this process holds open, as /proc shows it.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

namespace orv::testing {

// Whether a descriptor of this process is open on `path`.
inline bool holds_open(const std::string& path) {
    std::error_code ec;
    const std::string want = std::filesystem::canonical(path, ec).string();
    DIR* d = opendir("/proc/self/fd");
    bool found = false;
    while (dirent* e = d ? readdir(d) : nullptr) {
        char target[PATH_MAX];
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, size_t(n)) == want) found = true;
    }
    if (d) closedir(d);
    return found;
}

}  // namespace orv::testing
