#include "platform/controls/listbox_items.h"

#include <algorithm>

namespace orv::controls {
namespace {

// A chunk splits in two above this; an entry added past a full last chunk starts a new one.
constexpr size_t kChunkLimit = 256;

size_t lowest_bit(size_t i) { return i & (~i + 1); }

}  // namespace

// ---- one chunk ----

void ListItems::Chunk::note_last() {
    if (size() > 0) last = fs::SortKey::of(slots.back());
}

bool ListItems::Chunk::sorts_before_last(const fs::SortKey& key, std::string_view text) const {
    return fs::sorts_before(key, text, last, slots.back());
}

size_t ListItems::Chunk::insert(size_t at, std::string text) {
    size_t n = size();
    if (first > 0 && at < n - at) {
        --first;
        for (size_t k = 0; k < at; ++k) slots[first + k] = std::move(slots[first + k + 1]);
        slots[first + at] = std::move(text);
        return at;
    }
    size_t moved = n - at;
    if (slots.size() == slots.capacity()) moved += slots.size();  // a new block takes them all
    slots.insert(slots.begin() + long(first + at), std::move(text));
    return moved;
}

size_t ListItems::Chunk::erase(size_t at) {
    size_t after = size() - 1 - at;
    if (at < after) {
        for (size_t k = at; k > 0; --k) slots[first + k] = std::move(slots[first + k - 1]);
        slots[first] = std::string();
        ++first;
        return at;
    }
    slots.erase(slots.begin() + long(first + at));
    return after;
}

// ---- the chunk sizes ----

void ListItems::rebuild_sizes() {
    work_ += chunks_.size();
    sizes_.assign(chunks_.size() + 1, 0);
    for (size_t i = 1; i < sizes_.size(); ++i) {
        sizes_[i] += chunks_[i - 1].size();
        size_t parent = i + lowest_bit(i);
        if (parent < sizes_.size()) sizes_[parent] += sizes_[i];
    }
}

void ListItems::grow(size_t chunk, long delta) {
    for (size_t i = chunk + 1; i < sizes_.size(); i += lowest_bit(i)) sizes_[i] = size_t(long(sizes_[i]) + delta);
}

size_t ListItems::first_index_of(size_t chunk) const {
    size_t index = 0;
    for (size_t i = chunk; i > 0; i -= lowest_bit(i)) index += sizes_[i];
    return index;
}

// Empty chunks hold no index, so the walk passes over them.
ListItems::Position ListItems::locate(size_t index) const {
    size_t at = 0;  // chunks before the one found
    size_t step = 1;
    while (step * 2 < sizes_.size()) step *= 2;
    for (; step > 0; step /= 2) {
        if (at + step < sizes_.size() && sizes_[at + step] <= index) {
            at += step;
            index -= sizes_[at];
        }
    }
    return {at, index};
}

// ---- chunks in the list ----

// An empty chunk at the end; its node of the tree sums the chunks it covers.
void ListItems::append_chunk() {
    if (chunks_.size() == chunks_.capacity()) work_ += chunks_.size();
    chunks_.emplace_back();
    if (sizes_.empty()) sizes_.push_back(0);
    size_t i = sizes_.size();
    sizes_.push_back(first_index_of(i - 1) - first_index_of(i - lowest_bit(i)));
}

ListItems::Position ListItems::end_position() {
    if (chunks_.size() == base_) append_chunk();
    return {chunks_.size() - 1, chunks_.back().size()};
}

// Moves the back half of `from` to the empty chunk `to`; returns how many.
size_t ListItems::move_back_half(Chunk& from, Chunk& to) {
    auto half = from.slots.begin() + long(from.first + from.size() / 2);
    to.slots.assign(std::make_move_iterator(half), std::make_move_iterator(from.slots.end()));
    from.slots.erase(half, from.slots.end());
    from.note_last();
    to.note_last();
    return to.slots.size();
}

// The last chunk splits onto a chunk appended after it, which leaves the
// tree of sizes in place; any other onto one inserted, which rebuilds it.
void ListItems::split_if_full(size_t chunk) {
    if (chunks_[chunk].size() <= kChunkLimit) return;
    if (chunk + 1 == chunks_.size()) {
        append_chunk();
        size_t moved = move_back_half(chunks_[chunk], chunks_.back());
        work_ += moved;
        grow(chunk, -long(moved));
        grow(chunk + 1, long(moved));
        return;
    }
    Chunk back;
    work_ += move_back_half(chunks_[chunk], back) + chunks_.size();
    chunks_.insert(chunks_.begin() + long(chunk) + 1, std::move(back));
    rebuild_sizes();
}

// An emptied chunk at the front stays, so that the others keep their places,
// until the front ones are half of all; one elsewhere goes at once.
void ListItems::drop_if_empty(size_t chunk) {
    if (chunks_[chunk].size() != 0) return;
    chunks_[chunk] = Chunk{};
    if (chunk == base_) {
        ++base_;
    } else {
        work_ += chunks_.size();
        chunks_.erase(chunks_.begin() + long(chunk));
        rebuild_sizes();
    }
    if (base_ * 2 < chunks_.size()) return;
    work_ += chunks_.size();
    chunks_.erase(chunks_.begin(), chunks_.begin() + long(base_));
    base_ = 0;
    rebuild_sizes();
}

void ListItems::insert_at(Position p, std::string text, const fs::SortKey* key) {
    if (p.chunk + 1 == chunks_.size() && p.offset == kChunkLimit) {
        append_chunk();
        p = {p.chunk + 1, 0};
    }
    Chunk& c = chunks_[p.chunk];
    bool last = p.offset == c.size();
    work_ += c.insert(p.offset, std::move(text));
    if (last) c.last = key ? *key : fs::SortKey::of(c.slots.back());
    ++size_;
    grow(p.chunk, 1);
    split_if_full(p.chunk);
}

// ---- the list's operations ----

const std::string& ListItems::at(size_t index) const {
    ++work_;
    Position p = locate(index);
    return chunks_[p.chunk][p.offset];
}

void ListItems::insert(size_t index, std::string text) {
    ++work_;
    insert_at(index == size_ ? end_position() : locate(index), std::move(text));
}

size_t ListItems::insert_sorted(std::string text) {
    ++work_;
    const fs::SortKey key = fs::SortKey::of(text);
    if (size_ == 0 || !chunks_.back().sorts_before_last(key, text)) {
        size_t index = size_;
        insert_at(end_position(), std::move(text), &key);
        return index;
    }
    // The first chunk whose last entry sorts after the text.
    auto found = std::partition_point(chunks_.begin() + long(base_), chunks_.end() - 1,
                                      [&](const Chunk& c) { return !c.sorts_before_last(key, text); });
    auto live = found->slots.begin() + long(found->first);
    auto at = std::upper_bound(live, found->slots.end(), text,
                               [](const std::string& t, const std::string& e) { return sorts_before(t, e); });
    Position p{size_t(found - chunks_.begin()), size_t(at - live)};
    size_t index = first_index_of(p.chunk) + p.offset;
    insert_at(p, std::move(text), &key);
    return index;
}

void ListItems::erase(size_t index) {
    ++work_;
    Position p = locate(index);
    work_ += chunks_[p.chunk].erase(p.offset);
    chunks_[p.chunk].note_last();
    --size_;
    grow(p.chunk, -1);
    drop_if_empty(p.chunk);
}

void ListItems::clear() {
    ++work_;
    chunks_ = {};
    sizes_ = {};
    base_ = size_ = 0;
}

}  // namespace orv::controls
