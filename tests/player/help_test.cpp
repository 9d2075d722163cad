// Help and About from the menu and the accelerators.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/harness.h"
#include "platform/testing/temp_tree.h"
#include "player_fixture.h"

using orv::testing::Harness;

namespace {

// Checks the player's help viewer and About box by sending keys and reading what opens. The
// keyboard test builds the list of key names from the program's own accelerator table and looks
// for them in one topic of the help file, so a new accelerator without help text fails. The other
// tests check focus, the contents of About and how the help file is found. About boxes are
// dismissed before the next one opens, because the shared check expects exactly one.
std::string about_text(Harness& h) {
    EXPECT_EQ(h.open_boxes().size(), 1u);
    // ASSERT_ macros cannot be used in a function that returns a value, so an empty list is
    // handled here before back() is called.
    if (h.open_boxes().empty()) return "";
    const auto& box = h.open_boxes().back();
    EXPECT_EQ(box.caption, "About Orvelline");
    EXPECT_EQ(box.owner, h.main_window());
    return box.text;
}

// The name the help gives the key of an accelerator; empty for a key it has no name for.
std::string key_name(const ACCEL& a) {
    // Without FVIRTKEY the key is a character code, and 1 to 26 are the control characters: 1
    // gives "Ctrl+A".
    if (!(a.fVirt & FVIRTKEY)) return a.key >= 1 && a.key <= 26 ? "Ctrl+" + std::string(1, char('A' + a.key - 1)) : "";
    std::string name = std::string(a.fVirt & FCONTROL ? "Ctrl+" : "") + (a.fVirt & FSHIFT ? "Shift+" : "") +
                       (a.fVirt & FALT ? "Alt+" : "");
    // The virtual-key codes of letters and digits equal their ASCII codes, so they can be appended
    // as characters.
    if ((a.key >= 'A' && a.key <= 'Z') || (a.key >= '0' && a.key <= '9')) return name + char(a.key);
    if (a.key >= VK_F1 && a.key <= VK_F12) return name + "F" + std::to_string(a.key - VK_F1 + 1);
    const struct {
        WORD vk;
        const char* name;
    } named[] = {{VK_LEFT, "Left"},      {VK_RIGHT, "Right"},    {VK_UP, "Up"},         {VK_DOWN, "Down"},
                 {VK_HOME, "Home"},      {VK_END, "End"},        {VK_PRIOR, "Page Up"}, {VK_NEXT, "Page Down"},
                 {VK_DELETE, "Delete"},  {VK_INSERT, "Insert"},  {VK_SPACE, "Space"},   {VK_RETURN, "Enter"}};
    for (const auto& n : named)
        if (n.vk == a.key) return name + n.name;
    // An empty name makes the keyboard test stop with a message, so a new kind of key must be
    // added above.
    return "";
}

std::vector<std::string> accelerator_keys() {
    std::vector<std::string> keys;
    for (const RESOURCEENTRYA* r = g_ResourceTable; r->type != 0; ++r) {
        // The type is tested first, so only the names of accelerator tables are read as strings.
        if (r->type != RT_ACCELERATOR_TABLE || std::string(r->name) != "orvelline_Accel") continue;
        const ACCEL* table = static_cast<const ACCEL*>(r->data);
        for (int i = 0; i < r->count; ++i) keys.push_back(key_name(table[i]));
    }
    return keys;
}

// The lines of a help topic, from its heading to the next.
std::string topic(const std::string& file, const std::string& heading) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // The newlines on both sides demand the whole heading line. A heading on the very first line
    // of the file would not be found.
    size_t start = text.find("\n# " + heading + "\n");
    if (start == std::string::npos) return "";
    // Starting one further on skips this topic's own heading. The last topic has no successor and
    // runs to the end of the file.
    size_t end = text.find("\n# ", start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

TEST(Help, TheKeyboardTopicNamesEveryKeyThePlayerTakes) {
    Harness h;
    h.start_winmain();
    h.key(VK_F1);
    ASSERT_TRUE(h.help_viewer());
    std::string keyboard = topic(h.help_viewer()->file, "The keyboard");
    ASSERT_FALSE(keyboard.empty());
    std::vector<std::string> keys = accelerator_keys();
    // An empty table would otherwise let the test pass on the fixed keys alone.
    ASSERT_FALSE(keys.empty());
    // The keys of the dialog keys, the lists and the menu bar, then the seek keys.
    for (const char* key : {"Tab", "Shift+Tab", "Space", "Enter", "Up", "Down", "Page Up", "Page Down", "Home", "End",
                            "Delete", "Alt+letter", "F10", "Esc", "Ctrl+Right", "Ctrl+Left", "Ctrl+Home"})
        keys.push_back(key);
    for (const std::string& key : keys) {
        ASSERT_FALSE(key.empty()) << "an accelerator whose key this test cannot name";
        EXPECT_NE(keyboard.find(key), std::string::npos) << key;
    }
}

TEST(Help, F1AndCtrlAFromAnyFocusOpenHelpAndAbout) {
    Harness h;
    h.start_winmain();
    HWND main = h.main_window();
    for (HWND focus : {player.hwndAdd, player.hwndFiles, player.hwndQueue, player.hwndExit, main}) {
        h.call([focus] { SetFocus(focus); });
        h.key(VK_F1);
        ASSERT_TRUE(h.help_viewer());
        EXPECT_EQ(h.help_viewer()->title, "Orvelline Help");
        // F1 may have moved the focus to the viewer, so it is put back before Ctrl+A is tried.
        h.call([focus] { SetFocus(focus); });
        h.key('A', false, true);
        about_text(h);
        h.dismiss_box();
        EXPECT_EQ(h.focus(), focus);
    }
    // From inside the viewer too: F1 brings the same viewer forward, Ctrl+A shows About.
    HWND viewer = h.help_viewer()->window;
    h.call([viewer] { SetFocus(viewer); });
    // Scrolls the viewer down first, so that a top line of 0 below shows that F1 went back to the
    // start.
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
    // The engine's name is asked from MCI itself, so the About text is compared with the engine in
    // use rather than a fixed version.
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
    // Declared before the harness and so destroyed after it: the program ends before the directory
    // it has made current.
    orv::testing::TempTree elsewhere;
    Harness h;
    h.start_winmain();
    char windows_form[MAX_PATH];
    h.call([&] {
        SetCurrentDirectoryA(elsewhere.windows("").c_str());
        GetCurrentDirectoryA(sizeof windows_form, windows_form);
    });
    // Confirms that the move took effect; otherwise help could be found through the old current
    // directory.
    ASSERT_EQ(std::string(windows_form), elsewhere.windows(""));
    h.key(VK_F1);
    ASSERT_TRUE(h.help_viewer());
    auto viewer = *h.help_viewer();
    EXPECT_EQ(viewer.title, "Orvelline Help");
    EXPECT_EQ(std::filesystem::path(viewer.file).filename(), "orvelline.hlp");
    // On Linux /proc/self/exe links to the running program, so the help file must lie beside the
    // executable.
    EXPECT_EQ(std::filesystem::path(viewer.file).parent_path(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path());
    ASSERT_GT(viewer.lines.size(), 3u);
    EXPECT_EQ(viewer.lines[0], "Orvelline Help");
    h.key(VK_ESCAPE);
}
