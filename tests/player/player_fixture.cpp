/*
 * Drives the player from the test's side and reads back what it shows. Fields of the player's
 * state are read through h.call, while clicks and list contents go through the harness's own
 * functions. QueueFiles is the usual way in: it writes the files, starts the player in their
 * folder and adds them; Start alone leaves the queue empty. Browser actions first turn an entry's
 * text into an index, and when it is not listed they record a failure and skip the click.
 */
#include "player_fixture.h"

#include <algorithm>
#include <ostream>

#include "tests/mm/media_files.h"

namespace player_test {

namespace {

// Fills the static array anew on each call, so handles from an earlier start of the player are not
// reused. The order fixes the meaning of the indexes of enabled in Snapshot, and the next call
// overwrites the result.
HWND* buttons() {
    static HWND list[10];
    HWND all[10] = {player.hwndPlay, player.hwndPause, player.hwndSkip, player.hwndStop, player.hwndExit,
                    player.hwndAdd, player.hwndRemove, player.hwndAddAll, player.hwndVolDown, player.hwndVolUp};
    std::memcpy(list, all, sizeof all);
    return list;
}

}  // namespace

bool Snapshot::operator==(const Snapshot& o) const {
    // The state is compared byte by byte, so handles, padding and leftover characters behind a
    // string's end count too.
    return std::memcmp(&state, &o.state, sizeof state) == 0 && std::strcmp(title, o.title) == 0 &&
           std::memcmp(enabled, o.enabled, sizeof enabled) == 0 && queue_count == o.queue_count &&
           files_count == o.files_count && files_selection == o.files_selection && focus == o.focus;
}

// Call it through the harness's call: GetFocus answers for the calling thread, and the player's
// windows must exist.
Snapshot snapshot() {
    Snapshot s{};
    std::memcpy(&s.state, &player, sizeof player);
    HWND main = GetParent(player.hwndAdd);
    GetWindowTextA(main, s.title, sizeof s.title);
    for (int i = 0; i < 10; ++i) s.enabled[i] = IsWindowEnabled(buttons()[i]);
    s.queue_count = (int)SendMessageA(player.hwndQueue, LB_GETCOUNT, 0, 0);
    s.files_count = (int)SendMessageA(player.hwndFiles, LB_GETCOUNT, 0, 0);
    s.files_selection = (int)SendMessageA(player.hwndFiles, LB_GETCURSEL, 0, 0);
    s.focus = GetFocus();
    return s;
}

// The folder and the root mapping must be in place before WinMain starts in them; QueueFiles
// writes its files earlier still.
void PlayerInTree::Start(const std::string& dir, const std::string& mounts) {
    tree.dir(dir.empty() ? "." : dir);
    tree.use_as_root(mounts, dir);
    h.start_winmain();
}

std::vector<std::string> PlayerInTree::BrowserFiles() const {
    std::vector<std::string> files;
    for (const std::string& e : BrowserEntries())
        if (e.empty() || e[0] != '[') files.push_back(e);
    return files;
}

int PlayerInTree::BrowserIndex(const std::string& entry) const {
    std::vector<std::string> all = BrowserEntries();
    auto it = std::find(all.begin(), all.end(), entry);
    EXPECT_NE(it, all.end()) << entry << " is not listed";
    return it == all.end() ? -1 : int(it - all.begin());
}

void PlayerInTree::DoubleClickBrowser(const std::string& entry) {
    int index = BrowserIndex(entry);
    if (index >= 0) h.double_click_entry(h.control(IDC_FILES), index);
}

void PlayerInTree::SelectBrowser(const std::string& entry) {
    int index = BrowserIndex(entry);
    if (index >= 0) h.click_entry(h.control(IDC_FILES), index);
}

std::string PlayerInTree::CurrentDirectory() const {
    return h.call([] {
        char buf[MAX_PATH] = "";
        DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
        // A buffer too small makes the call return the size it needs, which is not below MAX_PATH,
        // so the result is empty.
        return n < sizeof buf ? std::string(buf) : std::string();
    });
}

Transport PlayerInTree::Buttons() const {
    return Transport{h.enabled(h.control(IDC_PLAY)), h.enabled(h.control(IDC_PAUSE)), h.enabled(h.control(IDC_SKIP)),
                     h.enabled(h.control(IDC_STOP)), h.enabled(h.control(IDC_REMOVE))};
}

Flags PlayerInTree::PlayerFlags() const {
    // The four flags come from one call; the timer is asked of the harness afterwards and replaces
    // the false.
    Flags f = h.call([] { return Flags{player.fPlaying, player.fPaused, player.fUserStopped, player.fDirectPlay, false}; });
    f.timer = h.timer_running(h.main_window(), TIMER_PROGRESS);
    return f;
}

std::string PlayerInTree::NowPlaying() const {
    return h.call([] { return std::string(player.szNowPlaying); });
}

std::string PlayerInTree::Length() const {
    return h.call([] { return std::string(player.szLength); });
}

int PlayerInTree::BarWidth() const {
    return h.call([] { return int(player.rcBar.right - player.rcBar.left); });
}

void PlayerInTree::QueueFiles(const std::vector<std::string>& names, const std::string& dir) {
    orv::testing::WaveFormat format;
    for (const std::string& name : names)
        tree.file(dir + "/" + name, orv::testing::wave_bytes(format, std::string(400, '\0')));
    Start(dir);
    if (!names.empty()) Command(IDC_ADDALL);
}

void PlayerInTree::RightClickBrowser(const std::string& entry) {
    int index = BrowserIndex(entry);
    if (index < 0) return;
    h.click_entry(h.control(IDC_FILES), index);
    // Button 3 is the right one. The left click before it is needed because a direct play takes
    // the selected entry, not the one under the pointer.
    h.click_entry(h.control(IDC_FILES), index, 3);
}

std::string PlayerInTree::OpenBox() const {
    if (h.open_boxes().empty()) return "";
    const auto& box = h.open_boxes().back();
    return box.caption + ": " + box.text;
}

std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "{playing " << f.playing << ", paused " << f.paused << ", user_stopped " << f.user_stopped
              << ", direct " << f.direct << ", timer " << f.timer << "}";
}

std::ostream& operator<<(std::ostream& os, const Transport& t) {
    return os << "{play " << t.play << ", pause " << t.pause << ", skip " << t.skip << ", stop " << t.stop
              << ", remove " << t.remove << "}";
}

}  // namespace player_test
