// A list box's entries: byte strings in a list of chunks, so that inserting,
// deleting and finding an entry by index or by sort order stay cheap with
// millions of entries. A chunk moves the shorter side of itself to make or
// close a gap, so taking an entry off the front moves no other entry; chunks
// emptied at the front of the list are left in place until half of all are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/name_order.h"

namespace orv::controls {

// A sorted list box keeps its entries in the order names sort in.
using fs::sorts_before;

class ListItems {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Precondition for the index calls: index < size() (insert: <= size()).
    const std::string& at(size_t index) const;
    void insert(size_t index, std::string text);
    // Inserts after every entry that does not sort after `text`; returns the
    // index. Text that sorts after every entry is added at the end at once.
    size_t insert_sorted(std::string text);
    void erase(size_t index);
    void clear();

    // The work done by every list of the process: one for each call above
    // but size(), plus one for each entry, chunk or chunk size moved.
    static uint64_t work() { return work_; }

private:
    // Entries [first, slots.size()) are live; the slots before them are room.
    struct Chunk {
        std::vector<std::string> slots;
        size_t first = 0;
        // The key of the last entry, so that a search across chunks mostly
        // reads the chunks' own records and not their entries.
        fs::SortKey last;

        size_t size() const { return slots.size() - first; }
        void note_last();
        bool sorts_before_last(const fs::SortKey& key, std::string_view text) const;
        const std::string& operator[](size_t i) const { return slots[first + i]; }
        // Both return how many other entries they moved.
        size_t insert(size_t at, std::string text);
        size_t erase(size_t at);
    };
    struct Position {
        size_t chunk;
        size_t offset;
    };

    Position locate(size_t index) const;
    Position end_position();
    // `key`, when given, is the text's.
    void insert_at(Position p, std::string text, const fs::SortKey* key = nullptr);
    void append_chunk();
    void split_if_full(size_t chunk);
    static size_t move_back_half(Chunk& from, Chunk& to);
    void drop_if_empty(size_t chunk);

    // Chunk sizes as a Fenwick tree, so that an index is found in log time.
    size_t first_index_of(size_t chunk) const;
    void rebuild_sizes();
    void grow(size_t chunk, long delta);

    std::vector<Chunk> chunks_;  // those before base_ are empty
    size_t base_ = 0;
    std::vector<size_t> sizes_;  // 1-based Fenwick tree over chunks_
    size_t size_ = 0;

    static inline uint64_t work_ = 0;
};

}  // namespace orv::controls
