// A list box's entries: byte strings in a list of chunks, so that inserting,
// deleting and finding an entry by index or by sort order stay cheap with
// hundreds of thousands of entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::controls {

// Orders text as a sorted list box does: bytes compared unsigned after
// folding ASCII letters to lower case.
bool sorts_before(std::string_view a, std::string_view b);

class ListItems {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Precondition for the index calls: index < size() (insert: <= size()).
    const std::string& at(size_t index) const;
    void insert(size_t index, std::string text);
    // Inserts after every entry that does not sort after `text`; returns the index.
    size_t insert_sorted(std::string text);
    void erase(size_t index);
    void clear();

private:
    struct Position {
        size_t chunk;
        size_t offset;
    };
    Position locate(size_t index) const;
    size_t first_index_of(size_t chunk) const;
    void split_if_full(size_t chunk);
    // Chunk sizes as a Fenwick tree, so that an index is found in log time.
    void rebuild_sizes();
    void grow(size_t chunk, long delta);

    std::vector<std::vector<std::string>> chunks_;
    std::vector<size_t> sizes_;  // 1-based Fenwick tree over chunks_
    size_t size_ = 0;
};

}  // namespace orv::controls
