#include "platform/fs/name_order.h"

#include <algorithm>

namespace orv::fs {
namespace {

// Eight bytes of `name` from `from` as a big-endian number, zeros past its end.
uint64_t folded_word(std::string_view name, size_t from) {
    uint64_t word = 0;
    for (size_t i = from; i < from + 8; ++i) word = word << 8 | (i < name.size() ? folded(name[i]) : 0);
    return word;
}

}  // namespace

int compare_names(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = folded(a[i]), y = folded(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

SortKey SortKey::of(std::string_view name) {
    return SortKey{folded_word(name, 0), folded_word(name, 8), name.size() <= 16};
}

}  // namespace orv::fs
