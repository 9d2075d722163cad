/*
 * Joins eight stat fields into dotted decimal text, mode first, so the file kind can later be read
 * back from the stamp alone.
 */
#include "platform/gdi/file_stamp.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdint>

namespace orv::gdi {

std::string file_stamp(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return "-";
    const int64_t fields[] = {int64_t(st.st_mode),        int64_t(st.st_dev),         int64_t(st.st_ino),          int64_t(st.st_size),
                              int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec), int64_t(st.st_ctim.tv_sec),
                              int64_t(st.st_ctim.tv_nsec)};
    // An int64_t takes at most 20 characters, so with its dot each field fits in 21.
    char text[9 * 21];
    char* end = text;
    for (const int64_t field : fields) {
        if (end != text)
            *end++ = '.';
        end = std::to_chars(end, text + sizeof text, field).ptr;
    }
    return std::string(text, end);
}

bool stamps_regular_file(const std::string& stamp) {
    unsigned mode = 0;
    // Parsing stops at the first dot, so "33188.5" gives mode 33188, a regular file; "-" has no
    // digits and fails.
    const auto [end, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), mode);
    return error == std::errc() && end != stamp.data() && S_ISREG(mode);
}

}  // namespace orv::gdi
