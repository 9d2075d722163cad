#include "platform/fs/wildcard.h"

#include "platform/fs/name_order.h"

namespace orv::fs {

bool has_wildcard(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

// Greedy matching with one remembered star: linear in practice, never exponential.
bool wildcard_match(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") pattern = "*";  // the classic "every name", dot or not
    size_t p = 0, n = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace orv::fs
