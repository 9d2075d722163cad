#include "platform/controls/listbox_items.h"

#include <algorithm>

#include "platform/user/text_util.h"

namespace orv::controls {

using namespace user;

namespace {

constexpr size_t kChunkLimit = 256;  // a chunk splits in two above this

}  // namespace

bool sorts_before(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto x = (unsigned char)ascii_lower(a[i]);
        auto y = (unsigned char)ascii_lower(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

void ListItems::rebuild_sizes() {
    sizes_.assign(chunks_.size() + 1, 0);
    for (size_t i = 1; i < sizes_.size(); ++i) {
        sizes_[i] += chunks_[i - 1].size();
        size_t parent = i + (i & (~i + 1));
        if (parent < sizes_.size()) sizes_[parent] += sizes_[i];
    }
}

void ListItems::grow(size_t chunk, long delta) {
    for (size_t i = chunk + 1; i < sizes_.size(); i += i & (~i + 1)) sizes_[i] = size_t(long(sizes_[i]) + delta);
}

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

size_t ListItems::first_index_of(size_t chunk) const {
    size_t index = 0;
    for (size_t i = chunk; i > 0; i -= i & (~i + 1)) index += sizes_[i];
    return index;
}

const std::string& ListItems::at(size_t index) const {
    Position p = locate(index);
    return chunks_[p.chunk][p.offset];
}

void ListItems::split_if_full(size_t chunk) {
    auto& full = chunks_[chunk];
    if (full.size() <= kChunkLimit) return;
    std::vector<std::string> back(std::make_move_iterator(full.begin() + long(full.size() / 2)),
                                  std::make_move_iterator(full.end()));
    full.resize(full.size() / 2);
    chunks_.insert(chunks_.begin() + long(chunk) + 1, std::move(back));
    rebuild_sizes();
}

void ListItems::insert(size_t index, std::string text) {
    if (chunks_.empty()) {
        chunks_.emplace_back();
        rebuild_sizes();
    }
    Position p = index == size_ ? Position{chunks_.size() - 1, chunks_.back().size()} : locate(index);
    auto& chunk = chunks_[p.chunk];
    chunk.insert(chunk.begin() + long(p.offset), std::move(text));
    ++size_;
    grow(p.chunk, 1);
    split_if_full(p.chunk);
}

size_t ListItems::insert_sorted(std::string text) {
    if (chunks_.empty()) {
        chunks_.emplace_back();
        rebuild_sizes();
    }
    // The first chunk whose last entry sorts after the text, else the last chunk.
    auto after = [&](const std::vector<std::string>& chunk) { return sorts_before(text, chunk.back()); };
    auto found = std::partition_point(chunks_.begin(), chunks_.end() - 1,
                                      [&](const std::vector<std::string>& c) { return c.empty() || !after(c); });
    auto& chunk = *found;
    auto at = std::upper_bound(chunk.begin(), chunk.end(), text,
                               [](const std::string& t, const std::string& e) { return sorts_before(t, e); });
    size_t c = size_t(found - chunks_.begin());
    size_t index = first_index_of(c) + size_t(at - chunk.begin());
    chunk.insert(at, std::move(text));
    ++size_;
    grow(c, 1);
    split_if_full(c);
    return index;
}

void ListItems::erase(size_t index) {
    Position p = locate(index);
    auto& chunk = chunks_[p.chunk];
    chunk.erase(chunk.begin() + long(p.offset));
    --size_;
    grow(p.chunk, -1);
    if (chunk.empty()) {
        chunks_.erase(chunks_.begin() + long(p.chunk));
        rebuild_sizes();
    }
}

void ListItems::clear() {
    chunks_.clear();
    sizes_.clear();
    size_ = 0;
}

}  // namespace orv::controls
