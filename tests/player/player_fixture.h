// Helpers for the player's scenario tests, which run the real WinMain under the harness.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/player_state.h"
#include "platform/testing/harness.h"
#include "platform/testing/temp_tree.h"

namespace player_test {

// A copy of the player's state, for checking that something changed nothing.
struct Snapshot {
    PlayerState state;
    char title[64];
    bool enabled[10];
    int queue_count;
    int files_count;
    int files_selection;
    HWND focus;

    bool operator==(const Snapshot& o) const;
};
Snapshot snapshot();

// Play, Pause, Skip, Stop and Remove: enabled or not.
struct Transport {
    bool play, pause, skip, stop, remove;
    bool operator==(const Transport&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Transport& t);

// The player started inside a temporary tree that stands in for the disk.
class PlayerInTree : public ::testing::Test {
protected:
    // Makes the tree the native root with `mounts` as its mount table and
    // starts the player in `dir` (a folder of the tree; empty: its root).
    void Start(const std::string& dir = "", const std::string& mounts = "");

    std::vector<std::string> BrowserEntries() const { return h.entries(h.control(IDC_FILES)); }
    std::vector<std::string> QueueEntries() const { return h.entries(h.control(IDC_QUEUE)); }
    // The browser's entries that are files, in list order.
    std::vector<std::string> BrowserFiles() const;
    // Index of a browser entry; fails the test when it is not listed.
    int BrowserIndex(const std::string& entry) const;
    void DoubleClickBrowser(const std::string& entry);
    void SelectBrowser(const std::string& entry);
    void Press(int id) { h.click(h.control(id)); }
    std::string CurrentDirectory() const;

    Transport Buttons() const;

    orv::testing::TempTree tree;
    orv::testing::Harness h;
};

}  // namespace player_test
