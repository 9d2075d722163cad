// Helpers for the player's scenario tests, which run the real WinMain under the harness.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/harness.h"
#include "platform/testing/scripted_media.h"
#include "platform/testing/temp_tree.h"
#include "player/state/player_state.h"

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

// The flags of the playback state, and whether the progress timer runs.
struct Flags {
    int playing, paused, user_stopped, direct;
    bool timer;
    bool operator==(const Flags&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Flags& f);

// The player started inside a temporary tree that stands in for the disk,
// with the scripted media engine: files open without being decoded, each
// 10 s long unless set, and positions follow the virtual clock.
class PlayerInTree : public ::testing::Test {
public:
    PlayerInTree() { orv::testing::ScriptedMedia::use(); }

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
    Flags PlayerFlags() const;
    std::string PauseText() const { return h.text(h.control(IDC_PAUSE)); }
    std::string NowPlaying() const;
    std::string Length() const;
    int BarWidth() const;
    // Writes small wave files into `dir`, starts the player there and adds them all.
    void QueueFiles(const std::vector<std::string>& names, const std::string& dir = "Music");
    // Selects a browser entry with the left button, then releases the right one over it.
    void RightClickBrowser(const std::string& entry);
    // The caption and text of the box open now; empty when none is.
    std::string OpenBox() const;
    void Command(int id) {
        h.call([id] { SendMessageA(GetParent(player.hwndFiles), WM_COMMAND, id, 0); });
    }

    orv::testing::TempTree tree;
    orv::testing::Harness h;
};

}  // namespace player_test
