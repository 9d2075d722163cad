// What the queue's operations cost at 100,000 entries against 10: the work
// of the list's entry storage, counted (entries read, added, deleted and
// moved), not timed. An item's end, the next start and the paint that
// follows are one advance; the mean of many takes in the rarer work.
#include <gtest/gtest.h>

#include <string>

#include "player_fixture.h"
#include "tests/support/case_name.h"

using player_test::PlayerInTree;

namespace {

constexpr int kAdvances = 40;

struct Operation {
    const char* name;
    void (*run)(PlayerInTree&);
};

void PrintTo(const Operation& o, std::ostream* os) { *os << o.name; }

// Every item lasts 500 ms, so each second's poll ends one and starts the next.
void Advance(PlayerInTree& t) { t.h.advance(1000); }
void Remove(PlayerInTree& t) {
    t.h.call([] { SendMessageA(player.hwndQueue, LB_SETCURSEL, 1, 0); });
    t.Press(IDC_REMOVE);
}
void Add(PlayerInTree& t) {
    t.SelectBrowser("a.wav");
    t.Press(IDC_ADD);
}

class QueueCost : public PlayerInTree, public ::testing::WithParamInterface<Operation> {
protected:
    int Count() const { return h.call([] { return int(SendMessageA(player.hwndQueue, LB_GETCOUNT, 0, 0)); }); }
    void Resize(int entries) {
        const std::string path = tree.windows("Music/a.wav");
        h.call([&] {
            while (SendMessageA(player.hwndQueue, LB_GETCOUNT, 0, 0) < entries)
                SendMessageA(player.hwndQueue, LB_ADDSTRING, 0, LPARAM(path.c_str()));
            while (SendMessageA(player.hwndQueue, LB_GETCOUNT, 0, 0) > entries)
                SendMessageA(player.hwndQueue, LB_DELETESTRING, 0, 0);
        });
    }
    // The mean work of the operation, the queue kept at `entries`.
    double WorkAt(int entries) {
        Command(IDC_STOP);
        Resize(entries);
        Command(IDC_PLAY);
        uint64_t work = 0;
        for (int i = 0; i < kAdvances; ++i) {
            uint64_t before = h.list_storage_work();
            GetParam().run(*this);
            work += h.list_storage_work() - before;
            Resize(entries);
        }
        EXPECT_EQ(Count(), entries);
        return double(work) / kAdvances;
    }
};

TEST_P(QueueCost, IsTheSameAtAHundredThousandEntriesAsAtTen) {
    orv::testing::ScriptedMedia::set_default_length(500);
    QueueFiles({"a.wav"});
    double small = WorkAt(10);
    double large = WorkAt(100000);
    EXPECT_LE(large, 2 * small) << "at 10: " << small << ", at 100,000: " << large;
    EXPECT_GT(small, 0);
}

const Operation kOperations[] = {{"Advance", Advance}, {"Remove", Remove}, {"Add", Add}};

INSTANTIATE_TEST_SUITE_P(Operations, QueueCost, ::testing::ValuesIn(kOperations), orv::testing::CaseName());

}  // namespace
