// The order names sort in without regard to ASCII case: bytes compared
// unsigned after folding ASCII letters to lower case, a shorter name before
// the longer one it begins. A sorted list box keeps its entries in it and a
// file search reports its matches in it.
#pragma once

#include <cstdint>
#include <string_view>

namespace orv::fs {

inline unsigned char folded(char c) { return (c >= 'A' && c <= 'Z') ? (unsigned char)(c - 'A' + 'a') : (unsigned char)c; }

// Less than, equal to or greater than zero as `a` sorts before, with or after `b`.
int compare_names(std::string_view a, std::string_view b);
inline bool sorts_before(std::string_view a, std::string_view b) { return compare_names(a, b) < 0; }

// The first 16 bytes of a name as the order compares them, so that most
// comparisons read two numbers and not the names.
struct SortKey {
    uint64_t high = 0, low = 0;  // folded bytes, big-endian, zero after the end
    bool whole = true;           // the name ends within them

    static SortKey of(std::string_view name);
};

// compare_names(a, b) for names with keys `ka` and `kb`. Names hold no zero
// byte, so the zeros after a short name put it first.
inline int compare_names(const SortKey& ka, std::string_view a, const SortKey& kb, std::string_view b) {
    if (ka.high != kb.high) return ka.high < kb.high ? -1 : 1;
    if (ka.low != kb.low) return ka.low < kb.low ? -1 : 1;
    return ka.whole && kb.whole ? 0 : compare_names(a, b);
}

inline bool sorts_before(const SortKey& ka, std::string_view a, const SortKey& kb, std::string_view b) {
    return compare_names(ka, a, kb, b) < 0;
}

}  // namespace orv::fs
