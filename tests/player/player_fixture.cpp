#include "player_fixture.h"

namespace player_test {

namespace {

HWND* buttons() {
    static HWND list[10];
    HWND all[10] = {player.hwndPlay, player.hwndPause, player.hwndSkip, player.hwndStop, player.hwndExit,
                    player.hwndAdd, player.hwndRemove, player.hwndAddAll, player.hwndVolDown, player.hwndVolUp};
    std::memcpy(list, all, sizeof all);
    return list;
}

}  // namespace

bool Snapshot::operator==(const Snapshot& o) const {
    return std::memcmp(&state, &o.state, sizeof state) == 0 && std::strcmp(title, o.title) == 0 &&
           std::memcmp(enabled, o.enabled, sizeof enabled) == 0 && queue_count == o.queue_count &&
           files_count == o.files_count && files_selection == o.files_selection && focus == o.focus;
}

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

}  // namespace player_test
