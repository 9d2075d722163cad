// The player's menu bar, operated by mouse and keyboard, sends its commands.
#include <gtest/gtest.h>

#include "player/app/app.h"
#include "player_fixture.h"

using orv::testing::Harness;

namespace {

// Clicking the middle keeps the tests independent of the exact size of titles and items.
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A plain object built inside each test rather than a GoogleTest fixture; its constructor starts
// the player, so a test begins with the window up and the title rectangles known.
struct MenuFixture {
    Harness h;
    HWND main = nullptr;
    std::vector<RECT> bar;

    MenuFixture() {
        // Chosen before the player starts, so that it runs on scripted media from the beginning.
        orv::testing::ScriptedMedia::use();
        h.start_winmain();
        main = h.main_window();
        bar = h.menu_bar_items(main);
    }

    // The rectangle of item `index` in the popup of bar item `bar_index`.
    RECT PopupItem(int bar_index, int index) {
        // The tests ask for this once the popup is open. An index beyond the last item throws from
        // at() instead of yielding a stray rectangle.
        return h.popup_items(main, bar_index).at(size_t(index));
    }

    // The boxes that Parameters and About open.
    void DismissBoxes() {
        while (!h.open_boxes().empty()) h.dismiss_box();
    }

    // Keeps the logged order and any repeats, so comparing the whole list also catches a command
    // sent twice. The bound of 201 drops the ids of other controls.
    std::vector<int> MenuIds() const {
        std::vector<int> ids;
        for (const auto& c : h.commands())
            if (c.id >= 201) ids.push_back(c.id);
        return ids;
    }
};

}  // namespace

TEST(PlayerMenu, BarShowsTheThreeTitlesWithHelpAtTheRightEdge) {
    MenuFixture f;
    ASSERT_EQ(f.bar.size(), 3u);
    EXPECT_EQ(f.bar[0].left, 0);
    // For whole pixels this means right <= left of the next title: they may touch but not overlap.
    EXPECT_LT(f.bar[0].right, f.bar[1].left + 1);
    EXPECT_EQ(f.bar[2].right, f.h.surface(f.main).width());
}

TEST(PlayerMenu, MouseChoosesTheBarCommandAndPopupItems) {
    MenuFixture f;
    POINT parameters = Centre(f.bar[0]);
    // The first title has no popup, so a single click sends its command.
    f.h.surface_click(f.main, int(parameters.x), int(parameters.y));
    f.DismissBoxes();
    struct Pick {
        int bar, item, id;
    };
    for (Pick p : {Pick{1, 0, IDM_VIDEO}, Pick{1, 1, IDM_MIDI}, Pick{1, 2, IDM_WAVE}, Pick{2, 0, IDM_CONTENTS},
                   Pick{2, 1, IDM_ABOUT}}) {
        POINT title = Centre(f.bar[p.bar]);
        f.h.surface_click(f.main, int(title.x), int(title.y));
        // Looked up only after the click on the title has opened the popup.
        POINT item = Centre(f.PopupItem(p.bar, p.item));
        f.h.surface_click(f.main, int(item.x), int(item.y));
        f.DismissBoxes();
    }
    EXPECT_EQ(f.MenuIds(), (std::vector<int>{IDM_PARAMETERS, IDM_VIDEO, IDM_MIDI, IDM_WAVE, IDM_CONTENTS, IDM_ABOUT}));
}

TEST(PlayerMenu, KeyboardChoosesByMnemonicsArrowsAndEnter) {
    MenuFixture f;
    f.h.key('P', false, false, true);  // Alt+P: Play is disabled, so the bar command
    f.DismissBoxes();
    f.h.key('F', false, false, true);  // Alt+F opens "File Type"
    // Opening by mnemonic already selects the first item, so one Down reaches the second, MIDI.
    f.h.key(VK_DOWN);
    f.h.key(VK_RETURN);                // its second item
    f.h.key(VK_F10);
    // F10 starts on the first title; two steps right lead to Help, where Down opens the popup on
    // its first item.
    f.h.key(VK_RIGHT);
    f.h.key(VK_RIGHT);
    f.h.key(VK_DOWN);
    f.h.key(VK_RETURN);                // "Contents"
    f.h.key(VK_ESCAPE);                // closes the help viewer
    f.h.key(VK_MENU);                  // Alt alone enters the bar
    f.h.key('H');
    // Up from the first item wraps round to the last.
    f.h.key(VK_UP);
    f.h.key(VK_RETURN);                // "About", from the bottom
    f.DismissBoxes();
    EXPECT_EQ(f.MenuIds(), (std::vector<int>{IDM_PARAMETERS, IDM_MIDI, IDM_CONTENTS, IDM_ABOUT}));
}

TEST(PlayerMenu, WaveCarriesTheCheckMarkInThePopup) {
    MenuFixture f;
    POINT title = Centre(f.bar[1]);
    f.h.surface_click(f.main, int(title.x), int(title.y));
    // Counts dark pixels in the check column at the left of an item, leaving out the label, whose
    // text is dark in every item.
    auto dark_in = [&](const RECT& r) {
        int n = 0;
        const auto& s = f.h.surface(f.main);
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.left + f.h.check_column_width(); ++x) {
                uint32_t p = s.at(int(x), int(y));
                // The comparison binds more loosely than the sums and adds 0 or 1. Black gives 0
                // and counts; a face grey of 192 gives 576 and does not.
                n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200;
            }
        return n;
    };
    EXPECT_EQ(dark_in(f.PopupItem(1, 0)), 0);
    EXPECT_EQ(dark_in(f.PopupItem(1, 1)), 0);
    EXPECT_GT(dark_in(f.PopupItem(1, 2)), 0);
    // The popup is still open here, so Escape is sent twice to back out of it and then of the bar.
    f.h.key(VK_ESCAPE);
    f.h.key(VK_ESCAPE);
}
