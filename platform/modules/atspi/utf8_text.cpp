/*
 * Wraps GLib's UTF-8 functions, copying each string they allocate into a std::string and freeing
 * it.
 */
#include "platform/modules/atspi/utf8_text.h"

#include <glib.h>

#include <algorithm>

namespace orv::a11y {

std::string valid_utf8(const std::string& text) {
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

int utf8_length(const std::string& text) { return int(g_utf8_strlen(text.c_str(), -1)); }

std::string utf8_substring(const std::string& text, int start, int end) {
    const int length = utf8_length(text);
    if (end < 0 || end > length) end = length;
    // Clamped after end is settled: for 5 characters, start 9 and end -1 become 5 and 5, an empty
    // result.
    start = std::clamp(start, 0, end);
    gchar* part = g_utf8_substring(text.c_str(), start, end);
    std::string result(part);
    g_free(part);
    return result;
}

}  // namespace orv::a11y
