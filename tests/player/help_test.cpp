// Help and About from the menu and the accelerators.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

#include "platform/testing/harness.h"
#include "platform/testing/temp_tree.h"
#include "player_fixture.h"

using orv::testing::Harness;

namespace {

std::string about_text(Harness& h) {
    EXPECT_EQ(h.open_boxes().size(), 1u);
    if (h.open_boxes().empty()) return "";
    const auto& box = h.open_boxes().back();
    EXPECT_EQ(box.caption, "About Orvelline");
    EXPECT_EQ(box.owner, h.main_window());
    return box.text;
}

}  // namespace

TEST(Help, F1AndCtrlAFromAnyFocusOpenHelpAndAbout) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    for (HWND focus : {player.hwndAdd, player.hwndFiles, player.hwndQueue, player.hwndExit, main}) {
        h.call([focus] { SetFocus(focus); });
        h.key(VK_F1);
        ASSERT_TRUE(h.help_viewer());
        EXPECT_EQ(h.help_viewer()->title, "Orvelline Help");
        h.call([focus] { SetFocus(focus); });
        h.key('A', false, true);
        about_text(h);
        h.dismiss_box();
        EXPECT_EQ(h.focus(), focus);
    }
    // From inside the viewer too: F1 brings the same viewer forward, Ctrl+A shows About.
    HWND viewer = h.help_viewer()->window;
    h.call([viewer] { SetFocus(viewer); });
    h.key(VK_NEXT);
    h.key(VK_F1);
    EXPECT_EQ(h.help_viewer()->window, viewer);
    EXPECT_EQ(h.help_viewer()->top_line, 0);
    h.key('A', false, true);
    about_text(h);
    h.dismiss_box();
    EXPECT_EQ(h.focus(), viewer);
    h.key(VK_ESCAPE);
    EXPECT_FALSE(h.help_viewer());
}

TEST(Help, AboutNamesTheProgramWhatItPlaysAndTheEngine) {
    Harness h;
    h.start_winmain();
    h.key('A', false, true);
    std::string text = about_text(h);
    char engine[64] = "";
    ASSERT_EQ(mciSendStringA("info waveaudio product", engine, sizeof engine, NULL), 0u);
    EXPECT_EQ(std::string(engine).rfind("GStreamer 1.", 0), 0u) << engine;
    EXPECT_EQ(text.rfind("Orvelline 1.", 0), 0u) << text;
    EXPECT_NE(text.find(".wav"), std::string::npos);
    EXPECT_NE(text.find(".mid"), std::string::npos);
    EXPECT_NE(text.find(".avi"), std::string::npos);
    EXPECT_NE(text.find(std::string("Media engine: ") + engine), std::string::npos) << text;
    h.dismiss_box();
}

TEST(Help, FoundAfterTheCurrentDirectoryHasMoved) {
    orv::testing::TempTree elsewhere;
    Harness h;
    h.start_winmain();
    char windows_form[MAX_PATH];
    h.call([&] {
        SetCurrentDirectoryA(elsewhere.windows("").c_str());
        GetCurrentDirectoryA(sizeof windows_form, windows_form);
    });
    ASSERT_EQ(std::string(windows_form), elsewhere.windows(""));
    h.key(VK_F1);
    ASSERT_TRUE(h.help_viewer());
    auto viewer = *h.help_viewer();
    EXPECT_EQ(viewer.title, "Orvelline Help");
    EXPECT_EQ(std::filesystem::path(viewer.file).filename(), "orvelline.hlp");
    EXPECT_EQ(std::filesystem::path(viewer.file).parent_path(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path());
    ASSERT_GT(viewer.lines.size(), 3u);
    EXPECT_EQ(viewer.lines[0], "Orvelline Help");
    h.key(VK_ESCAPE);
}
