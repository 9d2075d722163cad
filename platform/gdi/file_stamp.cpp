#include "platform/gdi/file_stamp.h"

#include <sys/stat.h>

#include <cstdio>

namespace orv::gdi {

std::string file_stamp(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return "-";
    char text[160];
    std::snprintf(text, sizeof text, "%llu.%llu.%lld.%lld.%ld.%lld.%ld", (unsigned long long)st.st_dev,
                  (unsigned long long)st.st_ino, (long long)st.st_size, (long long)st.st_mtim.tv_sec,
                  st.st_mtim.tv_nsec, (long long)st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
    return text;
}

}  // namespace orv::gdi
