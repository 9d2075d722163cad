/*
 * Compares and copies text; only ASCII letters fold, other bytes must match exactly.
 */
#include "platform/user/text_util.h"

#include <cstring>

namespace orv::user {

bool equal_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

int copy_bounded(std::string_view text, char* buf, size_t size) {
    if (!buf || size == 0) return 0;
    // One byte is kept for the terminator: five characters into size 4 copy three.
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return int(n);
}

}  // namespace orv::user
