// What the queue's operations cost at 100,000 entries against 10: the work
// of the list's entry storage, counted (entries read, added, deleted and
// moved), not timed. An item's end, the next start and the paint that
// follows are one advance; the mean of many takes in the rarer work.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "player_fixture.h"
#include "tests/mm/media_files.h"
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


// Opening a queued file, and checking the kind of a handed one, reads no
// folder where the name is there as written or in the folder the player was
// in; a name found in another letter case reads its folder once, while the
// folder stays unchanged.
TEST_F(PlayerInTree, OpeningFilesReadsTheirFolderAtMostOnce) {
    orv::testing::ScriptedMedia::set_default_length(500);
    const std::string wave = orv::testing::wave_bytes(orv::testing::WaveFormat{}, std::string(400, '\0'));
    std::vector<std::string> dropped;
    for (int i = 0; i < 10; ++i) {
        tree.file("Music/Track0" + std::to_string(i) + ".WAV", wave);
        tree.file("Other/b" + std::to_string(i) + ".wav", wave);
        dropped.push_back(tree.native("Other/b" + std::to_string(i) + ".wav"));
    }
    const timespec an_hour_ago[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, tree.native("Music").c_str(), an_hour_ago, 0), 0);
    Start("Music");
    Command(IDC_ADDALL);
    ASSERT_EQ(QueueEntries().front(), "c:\\music\\track00.wav");
    const uint64_t before = h.folders_read();
    Press(IDC_PLAY);
    h.advance(12000);
    EXPECT_EQ(orv::testing::ScriptedMedia::opened().size(), 10u);
    EXPECT_LE(h.folders_read() - before, 1u);

    const uint64_t before_drop = h.folders_read();
    h.drop_files(h.main_window(), dropped);
    h.advance(12000);
    EXPECT_EQ(orv::testing::ScriptedMedia::opened().size(), 20u);
    EXPECT_EQ(h.folders_read(), before_drop);
}

}  // namespace
