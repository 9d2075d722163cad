// A list box's entry storage against a standard container doing the same: each case
// is a sequence of operations (adds at the end, at the front, at random
// places, in sort order, of names that arrive sorted; deletes at the front,
// the middle, the end, at random places), checked entry by entry; the order
// of names and of their keys; and the work of the queue's operations and of
// a folder's names added in their order, which stays the same at any length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/controls/listbox_items.h"
#include "tests/support/case_name.h"

using orv::controls::ListItems;
using orv::controls::sorts_before;
using orv::fs::SortKey;

namespace {

// InsertInOrder: `times` names as a folder may hold them, sorted first, added in that order.
enum class Op { Append, Prepend, InsertRandom, InsertSorted, InsertInOrder, EraseFront, EraseMiddle, EraseBack, EraseRandom, Clear };

struct Step {
    Op op;
    int times;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Model {
public:
    explicit Model(unsigned seed) : rng_(seed) {}

    void run(const Step& step) {
        if (step.op == Op::InsertInOrder) return insert_in_order(step.times);
        for (int i = 0; i < step.times; ++i) once(step.op);
    }
    void check() const {
        ASSERT_EQ(items_.size(), model_.size());
        for (size_t i = 0; i < model_.size(); ++i) ASSERT_EQ(items_.at(i), model_[i]) << "entry " << i;
    }

private:
    std::string name() { return "Entry " + std::to_string(rng_() % 100000) + (rng_() % 2 ? ".wav" : ".WAV"); }
    size_t random_index(size_t bound) { return bound == 0 ? 0 : rng_() % bound; }

    void insert(size_t at) {
        std::string text = name();
        model_.insert(model_.begin() + long(at), text);
        items_.insert(at, text);
    }
    // Exact and case-only twins, bytes that are not UTF-8, names alike in
    // their first 16 bytes, names before and after the bracketed ones.
    std::string folder_name() {
        static const char* const kStems[] = {"Track ", "track ", "TRACK ", "[dir ", "01 ", "\xff\xfe ", "caf\xe9 ",
                                             "a long name shared by many ", "A LONG NAME SHARED BY MANY "};
        return kStems[rng_() % std::size(kStems)] + std::to_string(rng_() % 300) + ".wav";
    }
    void insert_in_order(int times) {
        std::vector<std::string> names;
        for (int i = 0; i < times; ++i) names.push_back(folder_name());
        std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return sorts_before(a, b); });
        for (const std::string& text : names) {
            insert_sorted(text);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    void insert_sorted(const std::string& text) {
        auto at = std::upper_bound(model_.begin(), model_.end(), text,
                                   [](const std::string& a, const std::string& b) { return sorts_before(a, b); });
        size_t expected = size_t(at - model_.begin());
        model_.insert(at, text);
        ASSERT_EQ(items_.insert_sorted(text), expected) << text;
    }
    void erase(size_t at) {
        if (model_.empty()) return;
        model_.erase(model_.begin() + long(at));
        items_.erase(at);
    }

    void once(Op op) {
        switch (op) {
        case Op::Append: insert(model_.size()); break;
        case Op::Prepend: insert(0); break;
        case Op::InsertRandom: insert(random_index(model_.size() + 1)); break;
        case Op::InsertSorted: insert_sorted(name()); break;
        case Op::InsertInOrder: insert_in_order(1); break;
        case Op::EraseFront: erase(0); break;
        case Op::EraseMiddle: erase(model_.size() / 2); break;
        case Op::EraseBack: erase(model_.empty() ? 0 : model_.size() - 1); break;
        case Op::EraseRandom: erase(random_index(model_.size())); break;
        case Op::Clear:
            model_.clear();
            items_.clear();
            break;
        }
    }

    std::mt19937 rng_;
    std::deque<std::string> model_;  // cheap at the front too, for the huge cases
    ListItems items_;
};

class ListItemsAgainstModel : public ::testing::TestWithParam<Case> {};

TEST_P(ListItemsAgainstModel, HoldsWhatTheModelHolds) {
    Model m(11);
    for (const Step& step : GetParam().steps) {
        m.run(step);
        m.check();
        if (HasFatalFailure()) return;
    }
}

const Case kCases[] = {
    {"AppendsThenFrontDeletesEmptyIt", {{Op::Append, 3000}, {Op::EraseFront, 1500}, {Op::EraseFront, 1500}}},
    {"FrontDeletesWhileAppending", {{Op::Append, 700}, {Op::EraseFront, 300}, {Op::Append, 900}, {Op::EraseFront, 1300}}},
    {"PrependsAfterFrontDeletes", {{Op::Append, 1000}, {Op::EraseFront, 600}, {Op::Prepend, 800}, {Op::EraseBack, 500}}},
    {"MiddleDeletes", {{Op::Append, 2000}, {Op::EraseMiddle, 1990}, {Op::Append, 10}, {Op::EraseMiddle, 20}}},
    {"BackDeletes", {{Op::Append, 1000}, {Op::EraseBack, 999}, {Op::Append, 600}}},
    {"RandomInsertsAndDeletes", {{Op::InsertRandom, 3000}, {Op::EraseRandom, 2000}, {Op::InsertRandom, 1000}}},
    {"SortedInserts", {{Op::InsertSorted, 5000}}},
    {"SortedInsertsWithDeletes",
     {{Op::InsertSorted, 2000}, {Op::EraseFront, 700}, {Op::EraseMiddle, 300}, {Op::InsertSorted, 1500},
      {Op::EraseRandom, 2000}, {Op::InsertSorted, 300}}},
    {"ClearAndRefill", {{Op::InsertSorted, 900}, {Op::Clear, 1}, {Op::InsertSorted, 900}, {Op::Clear, 1}, {Op::Append, 5}}},
    {"EmptiedOneWayRefilledAnother", {{Op::Prepend, 600}, {Op::EraseBack, 600}, {Op::InsertSorted, 600}, {Op::EraseFront, 600}}},
    {"HugeAppendsAndFrontDeletes", {{Op::Append, 200000}, {Op::EraseFront, 150000}, {Op::Append, 50000}}},
    {"NamesInTheirOrder", {{Op::InsertInOrder, 5000}}},
    {"NamesInTheirOrderAmongOthers",
     {{Op::InsertSorted, 1500}, {Op::InsertInOrder, 3000}, {Op::EraseRandom, 1000}, {Op::InsertInOrder, 2000}}},
    {"NamesInTheirOrderAfterFrontDeletes", {{Op::InsertInOrder, 2000}, {Op::EraseFront, 1900}, {Op::InsertInOrder, 2000}}},
    {"HugeNamesInTheirOrder", {{Op::InsertInOrder, 200000}}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, ListItemsAgainstModel, ::testing::ValuesIn(kCases), orv::testing::CaseName());

TEST(ListItems, FindsEachEntryByItsSortOrder) {
    ListItems items;
    for (const char* s : {"b", "A", "c", "a", "B", "[..]", "[-c-]", "ab", "\xc3\xa9", ""}) items.insert_sorted(s);
    std::vector<std::string> got;
    for (size_t i = 0; i < items.size(); ++i) got.push_back(items.at(i));
    // Equal under case folding: the later one goes after.
    EXPECT_EQ(got, (std::vector<std::string>{"", "[-c-]", "[..]", "A", "a", "ab", "b", "B", "c", "\xc3\xa9"}));
}

// Names whose order their keys tell by the zeros after a short name, or do
// not tell at all (alike in their first 16 bytes), against the folded names.
TEST(SortKey, OrdersAsTheFoldedNamesDo) {
    const std::string names[] = {"", "a", "A", "ab", "a_", "[..]", "0", "\x7f", "\x80", "\xff", "caf\xe9", "CAF\xc3\xa9",
                                 "exactly sixteen!", "EXACTLY SIXTEEN!", "exactly sixteen!x", "Exactly Sixteen!Y",
                                 "exactly sixteen", "exactly seventeen", "Track000001.wav", "track000001.WAV"};
    auto folded = [](std::string t) {
        for (char& c : t) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        return t;
    };
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            bool expected = folded(a) < folded(b);  // char_traits<char> compares bytes unsigned
            EXPECT_EQ(sorts_before(a, b), expected) << a << " / " << b;
            EXPECT_EQ(orv::fs::sorts_before(SortKey::of(a), a, SortKey::of(b), b), expected) << a << " / " << b;
        }
    }
}

// The storage's own work for one operation on a list of `entries` appended entries.
template <class F>
double work_of(size_t entries, int times, F op) {
    ListItems items;
    for (size_t i = 0; i < entries; ++i) items.insert(items.size(), "c:\\music\\track " + std::to_string(i) + ".wav");
    uint64_t before = ListItems::work();
    for (int i = 0; i < times; ++i) op(items);
    return double(ListItems::work() - before) / times;
}

struct CostCase {
    const char* name;
    size_t small, large;  // the two lengths compared
    void (*op)(ListItems&);
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class QueueOperationWork : public ::testing::TestWithParam<CostCase> {};

// Each operation is repeated and undone so that the list keeps its length;
// the mean over the repetitions takes in the rarer work of emptied chunks.
TEST_P(QueueOperationWork, IsTheSameAtEitherLength) {
    constexpr int kTimes = 2000;
    const CostCase& c = GetParam();
    double small = work_of(c.small, kTimes, c.op);
    double large = work_of(c.large, kTimes, c.op);
    EXPECT_LE(large, 2 * small) << "at " << c.small << ": " << small << ", at " << c.large << ": " << large;
}

void append(ListItems& l) { l.insert(l.size(), "c:\\music\\next.wav"); }

void remove_anywhere(ListItems& l) {
    static std::mt19937 rng(5);
    l.erase(rng() % l.size());
}

// The queue's advance and Add at 10 and 100,000 entries. A Remove moves at
// most half a chunk of entries, so wherever it falls its mean is the same at
// 1,000 entries (a few chunks) as at 100,000.
const CostCase kCostCases[] = {
    {"AdvanceThenAdd", 10, 100000, [](ListItems& l) { l.erase(0), append(l); }},
    {"AddThenAdvance", 10, 100000, [](ListItems& l) { append(l), l.erase(0); }},
    {"ReadTheFirstEntry", 10, 100000, [](ListItems& l) { (void)l.at(0); }},
    {"ReadTheLastEntry", 10, 100000, [](ListItems& l) { (void)l.at(l.size() - 1); }},
    {"RemoveAnywhereThenAdd", 1000, 100000, [](ListItems& l) { remove_anywhere(l), append(l); }},
};

INSTANTIATE_TEST_SUITE_P(Queue, QueueOperationWork, ::testing::ValuesIn(kCostCases), orv::testing::CaseName());

// A folder's names as a sorted list box gets them in their order, after
// `ahead` entries that sort before them and before `behind` that sort after.
struct FolderCase {
    const char* name;
    const char* stem;  // of the names added
    std::vector<std::string> ahead, behind;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class NamesInTheirOrderWork : public ::testing::TestWithParam<FolderCase> {};

// The mean work of adding 2,000 more names, at 1,000 names and at 100,000.
TEST_P(NamesInTheirOrderWork, IsTheSameAtEitherLength) {
    const FolderCase& c = GetParam();
    auto work_after = [&](int names) {
        ListItems items;
        for (const std::string& e : c.ahead) items.insert_sorted(e);
        for (const std::string& e : c.behind) items.insert_sorted(e);
        char text[64];
        auto add = [&](int i) {
            std::snprintf(text, sizeof text, "%s%07d.wav", c.stem, i);
            EXPECT_EQ(items.insert_sorted(text), c.ahead.size() + size_t(i));
        };
        for (int i = 0; i < names; ++i) add(i);
        uint64_t before = ListItems::work();
        for (int i = names; i < names + 2000; ++i) add(i);
        return double(ListItems::work() - before) / 2000;
    };
    double small = work_after(1000), large = work_after(100000);
    EXPECT_LE(large, 2 * small) << "at 1000: " << small << ", at 100000: " << large;
}

const FolderCase kFolderCases[] = {
    {"AfterTheBracketedEntries", "track", {"[-c-]", "[..]", "[Albums]"}, {}},
    {"BeforeTheBracketedEntries", "0", {}, {"[-c-]", "[..]", "[Albums]"}},
    {"BetweenOthers", "m", {"[..]", "a.wav"}, {"z.wav", "\xff.wav"}},
};

INSTANTIATE_TEST_SUITE_P(Folder, NamesInTheirOrderWork, ::testing::ValuesIn(kFolderCases), orv::testing::CaseName());

}  // namespace
