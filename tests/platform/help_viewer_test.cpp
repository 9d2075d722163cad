// The help file format, where help is looked for, and the viewer window.
#include <gtest/gtest.h>
#include <filesystem>

#include "platform/help/help_file.h"
#include "platform/help/help_layout.h"
#include "platform/help/help_lookup.h"
#include "platform/testing/temp_tree.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "test_program.h"
#include "tests/support/case_name.h"

using orv::testing::Harness;
using orv::help::HelpBlock;
using K = orv::help::HelpBlock::Kind;

namespace {

using orv::testing::TempTree;

// Writes a file into the tree and gives its native path.
std::string put(const TempTree& t, const std::string& name, const std::string& content) {
    t.file(name, content);
    return t.path(name);
}

// A help text of `sections` headed sections of a few paragraphs each.
std::string long_help(int sections) {
    // The first line becomes the title, and a section adds four blocks, a heading, a paragraph and
    // two items, parted by blank lines. The default 20 sections therefore give 80 blocks, enough
    // to overfill a page, which the scrolling tests depend on.
    std::string text = "Probe Help\n";
    for (int i = 0; i < sections; ++i) {
        text += "# Section " + std::to_string(i) + "\n";
        text += "A paragraph long enough to wrap onto a second line in the viewer, as most do in a help file.\n\n";
        text += "- an item\n- another item\n\n";
    }
    return text;
}

// Sizes are compared first because std::equal is given no end for b: with a larger a it would read
// past b's pixels. The count takes rows of exactly width() pixels with no padding between them,
// and is formed in size_t.
bool same_pixels(const orv::gdi::Surface& a, const orv::gdi::Surface& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + size_t(a.width()) * size_t(a.height()), b.data());
}

void make_current(const TempTree& t) { ASSERT_TRUE(SetCurrentDirectoryA(t.windows("").c_str())); }

}  // namespace

// ---- format ----

TEST(HelpFormat, TitleHeadingsParagraphsAndItems) {
    struct Case {
        const char* name;
        std::string text;
        std::string title;
        std::vector<HelpBlock> blocks;
    };
    // In the continuation row the indented "b" joins the item before it to give "a b", while "- c"
    // starts a new one. The byte 0xFF cannot occur in UTF-8 and comes out as EF BF BD, the
    // encoding of U+FFFD, with the rest of the line kept.
    const Case cases[] = {
        {"lines join into a paragraph", "T\none\ntwo\n\nthree\n", "T", {{K::Paragraph, "one two"}, {K::Paragraph, "three"}}},
        {"heading ends a paragraph", "T\ntext\n# Head\nmore\n", "T", {{K::Paragraph, "text"}, {K::Heading, "Head"}, {K::Paragraph, "more"}}},
        {"items and their continuation", "T\n- a\n  b\n- c\n", "T", {{K::Item, "a b"}, {K::Item, "c"}}},
        {"CR LF and tabs", "T\r\nx\ty\r\n", "T", {{K::Paragraph, "x y"}}},
        {"CR alone ends lines", "T\r- a\r\rb\r# H\r", "T", {{K::Item, "a"}, {K::Paragraph, "b"}, {K::Heading, "H"}}},
        {"CR LF is one line end", "T\r\n\r\nx\r\ny\r\n", "T", {{K::Paragraph, "x y"}}},
        {"not UTF-8 shows U+FFFD", "T\n\xff ok\n", "T", {{K::Paragraph, "\xEF\xBF\xBD ok"}}},
        {"empty headings and items are dropped", "T\n# \n- \n", "T", {}},
        {"title only", "Only", "Only", {}},
    };
    for (const Case& c : cases) {
        orv::help::HelpDocument doc = orv::help::parse_help(c.text);
        EXPECT_EQ(doc.title, c.title) << c.name;
        ASSERT_EQ(doc.blocks.size(), c.blocks.size()) << c.name;
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            EXPECT_EQ(doc.blocks[i].kind, c.blocks[i].kind) << c.name;
            EXPECT_EQ(doc.blocks[i].text, c.blocks[i].text) << c.name;
        }
    }
}

TEST(HelpFormat, DamagedHugeAndUnreadableFilesGiveAMessage) {
    TempTree d;
    struct Case {
        const char* name;
        std::string path;
        const char* says;
    };
    // The binary row passes the length 9 because a plain literal would end at its zero byte: six
    // bytes for the title line, then 0, 1 and 2. The huge row is one byte over the limit, and the
    // missing row names a path without writing it.
    const Case cases[] = {
        {"binary", put(d, "bin.hlp", std::string("Title\n\0\x01\x02", 9)), "is damaged"},
        {"huge", put(d, "huge.hlp", std::string(orv::help::kMaxHelpFileBytes + 1, 'a')), "larger than 1 MB"},
        {"empty", put(d, "empty.hlp", ""), "is empty"},
        {"missing", d.path("none.hlp"), "could not be read"},
    };
    for (const Case& c : cases) {
        // Set to true beforehand, so a load that did not report its failure would be caught. The
        // failure comes back as an ordinary document with one block, which can be laid out like
        // any help text and which names the path.
        bool ok = true;
        orv::help::HelpDocument doc = orv::help::load_help(c.path, ok);
        EXPECT_FALSE(ok) << c.name;
        ASSERT_EQ(doc.blocks.size(), 1u) << c.name;
        EXPECT_NE(doc.blocks[0].text.find(c.says), std::string::npos) << c.name << ": " << doc.blocks[0].text;
        EXPECT_NE(doc.blocks[0].text.find(c.path), std::string::npos) << c.name;
    }
}

TEST(HelpLayout, LinesFitTheWidthAndLongWordsBreak) {
    Harness h;  // fixes the system font's metrics
    orv::help::HelpFonts fonts = orv::help::HelpFonts::standard();
    // No blank line parts the words from the 300 letters, so they form one paragraph whose last
    // word is far wider than 150 and offers no space to wrap at. The third line gives an item, to
    // try the indent.
    orv::help::HelpDocument doc = orv::help::parse_help(
        "Title\nword word word word word word word word word word word word\n" + std::string(300, 'q') +
        "\n- item text that is long enough to wrap under its own indent\n");
    const int width = 150;
    std::vector<orv::help::HelpLine> lines = orv::help::layout_help(doc, fonts, width);
    std::string xs;
    int bullets = 0;
    for (const auto& line : lines) {
        EXPECT_LE(line.x + fonts.of(line.style).text_width(line.text), width) << line.text;
        // The letter q occurs nowhere else in the text, so the pieces put together must give the
        // 300 letters back: a lost or doubled letter, an added hyphen or a "word" sharing a line
        // with them would show.
        if (line.text.find('q') != std::string::npos) xs += line.text;
        bullets += line.bullet;
        if (line.bullet) {
            EXPECT_GT(line.x, 0);
        }
    }
    EXPECT_EQ(xs, std::string(300, 'q'));
    EXPECT_EQ(bullets, 1);
    EXPECT_EQ(lines.front().style, orv::help::HelpLine::Style::Title);
}

// ---- lookup ----

TEST(HelpLookup, PlacesInOrderFirstMatchWinsWhateverTheCase) {
    TempTree a, b, c;
    std::vector<orv::help::HelpPlace> places = {{a.root(), "first"}, {b.root(), "second"}, {c.root(), "third"}};
    b.file("Probe.HLP", "in b");
    c.file("probe.hlp", "in c");
    a.dir("probe.hlp");  // a folder of that name does not count
    // b wins although c holds the exact spelling: the order of the places counts before the match
    // of case, and the folder in a is passed over.
    orv::help::HelpLookup found = orv::help::find_help_file("probe.hlp", places);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(*found.found, b.path("Probe.HLP"));

    std::filesystem::remove(b.path("Probe.HLP"));
    EXPECT_EQ(orv::help::find_help_file("probe.hlp", places).found, c.path("probe.hlp"));

    orv::help::HelpLookup none = orv::help::find_help_file("other.hlp", places);
    EXPECT_FALSE(none.found);
    ASSERT_EQ(none.searched.size(), 3u);
    EXPECT_EQ(none.searched[2].directory, c.root());
}

TEST(HelpLookup, CurrentDirectoryThenBesideTheProgramThenDataDirectories) {
    TempTree cwd;
    make_current(cwd);
    std::vector<orv::help::HelpPlace> places = orv::help::help_places();
    // The least is three: the two fixed places and one data directory. The root is normalised
    // below so that both sides compare as strings in one form. On Linux /proc/self/exe links to
    // the running binary, so its parent is the program's own folder.
    ASSERT_GE(places.size(), 3u);
    EXPECT_EQ(places[0].directory, std::filesystem::path(cwd.root()).lexically_normal().string());
    EXPECT_STREQ(places[0].what, "the current directory");
    EXPECT_EQ(places[1].directory, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_STREQ(places[1].what, "beside the program");
    for (size_t i = 2; i < places.size(); ++i) EXPECT_STREQ(places[i].what, "the installed data directory");
}

// ---- the viewer ----

namespace {

// Members are built in this order and destroyed in reverse, so the tree with the help file is
// there before the program starts and goes after it. The button made in on_create gives the main
// window a child to hold the focus, against which the tests check that the viewer takes it and
// gives it back.
struct ViewerFixture {
    TempTree dir;
    Harness h;
    HWND focus = nullptr;

    explicit ViewerFixture(const std::string& help = long_help(20)) {
        dir.file("probe.hlp", help);
        make_current(dir);
        probe::start(h, {.on_create = [this](HWND w) {
            focus = CreateWindowExA(0, "button", "b", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, w, HMENU(1), nullptr, nullptr);
        }});
        h.call([this] { SetFocus(focus); });
    }
    BOOL open(const char* name = "probe.hlp") {
        return h.call([&] { return WinHelpA(probe::program().main, name, HELP_CONTENTS, 0); });
    }
    orv::help::HelpViewerInfo viewer() const { return h.help_viewer().value(); }
    int top() const { return viewer().top_line; }
    RECT client() const { return orv::user::client_rect(orv::user::lookup(viewer().window)); }
    int viewers() const {
        int n = 0;
        // Counting windows by class shows a second viewer that the single answer of help_viewer()
        // would hide. The comparison adds 0 or 1, and a window without a class is passed over.
        for (const orv::user::Window* w : orv::user::top_level_windows()) n += w->cls && w->cls->name == "#helpviewer";
        return n;
    }
};

}  // namespace

TEST(HelpViewer, ShowsTheFileFromItsTopWithTheFocus) {
    ViewerFixture f;
    EXPECT_TRUE(f.open());
    orv::help::HelpViewerInfo v = f.viewer();
    EXPECT_EQ(v.file, f.dir.path("probe.hlp"));
    EXPECT_EQ(v.title, "Probe Help");
    EXPECT_EQ(f.h.native_title(v.window), "Probe Help");
    EXPECT_EQ(v.top_line, 0);
    EXPECT_GT(v.line_count, v.page);
    EXPECT_EQ(v.lines.front(), "Probe Help");
    EXPECT_EQ(f.h.focus(), v.window);
    EXPECT_TRUE(IsWindowVisible(v.window));
    // Text is drawn: dark pixels in the first line.
    int dark = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 8; y < 24; ++y) dark += f.h.color(v.window, x, y) != RGB(255, 255, 255);
    EXPECT_GT(dark, 20);
}

TEST(HelpViewer, WheelAndKeysScroll) {
    ViewerFixture f;
    f.open();
    HWND w = f.viewer().window;
    int page = f.viewer().page, max = f.viewer().line_count - page;
    orv::gdi::Surface before = f.h.surface(w);
    f.h.wheel(w, 50, 50, -1);
    EXPECT_EQ(f.top(), 3);
    EXPECT_FALSE(same_pixels(f.h.surface(w), before));
    f.h.wheel(w, 50, 50, 1);
    EXPECT_EQ(f.top(), 0);
    EXPECT_TRUE(same_pixels(f.h.surface(w), before));

    struct Step {
        UINT vk;
        int top;
    };
    // Page keys move by page - 1 lines and so keep one line in view. With a page of 30, Down,
    // Down, Up leave the top at 1, Page Down gives 30 and Page Up gives 1 again. End stops at max,
    // and a further Down there, like Up at 0, changes nothing.
    for (Step s : {Step{VK_DOWN, 1}, Step{VK_DOWN, 2}, Step{VK_UP, 1}, Step{VK_NEXT, page}, Step{VK_PRIOR, 1},
                   Step{VK_END, max}, Step{VK_DOWN, max}, Step{VK_HOME, 0}, Step{VK_UP, 0}}) {
        f.h.key(s.vk);
        EXPECT_EQ(f.top(), s.top) << "key " << s.vk;
    }
}

TEST(HelpViewer, ScrollBarArrowsTrackAndThumb) {
    ViewerFixture f;
    f.open();
    HWND w = f.viewer().window;
    RECT c = f.client();
    int bar_x = int(c.right) - 8, page = f.viewer().page, max = f.viewer().line_count - page;
    f.h.click(w, bar_x, int(c.bottom) - 4);  // down arrow
    EXPECT_EQ(f.top(), 1);
    f.h.click(w, bar_x, 4);  // up arrow
    EXPECT_EQ(f.top(), 0);
    f.h.click(w, bar_x, int(c.bottom) - 24);  // the track below the thumb
    EXPECT_EQ(f.top(), page - 1);
    f.h.click(w, bar_x, int(c.bottom) - 24);
    f.h.click(w, bar_x, int(c.bottom) - 24);
    f.h.click(w, bar_x, int(c.bottom) - 24);
    int before = f.top();
    EXPECT_GT(before, page - 1);
    // The thumb dragged to the top and past the bottom.
    f.h.key(VK_HOME);
    f.h.mouse_move(w, bar_x, 20);
    f.h.mouse_down(w, bar_x, 20);
    // The point lies 100 pixels below the window, so the move arrives through the capture taken on
    // mouse down, and the top is held at max instead of running past it.
    f.h.mouse_move(w, bar_x, int(c.bottom) + 100);
    EXPECT_EQ(f.top(), max);
    f.h.mouse_up(w, bar_x, int(c.bottom) + 100);
    EXPECT_EQ(GetCapture(), (HWND)nullptr);
}

TEST(HelpViewer, EscAndTheCloseBoxCloseItAndGiveTheFocusBack) {
    ViewerFixture f;
    f.open();
    f.h.key(VK_ESCAPE);
    EXPECT_FALSE(f.h.help_viewer());
    EXPECT_EQ(f.viewers(), 0);
    EXPECT_EQ(f.h.focus(), f.focus);
    f.open();
    f.h.close(f.viewer().window);
    EXPECT_FALSE(f.h.help_viewer());
    EXPECT_EQ(f.h.focus(), f.focus);
    EXPECT_TRUE(IsWindow(probe::program().main));
    // Opening it again after closing gives a new viewer.
    f.open();
    EXPECT_EQ(f.viewers(), 1);
}

TEST(HelpViewer, SecondRequestReusesTheViewerAtItsContents) {
    ViewerFixture f;
    f.open();
    HWND first = f.viewer().window;
    f.h.key(VK_END);
    // The focus is moved away first; otherwise the last check would pass even if the second
    // request did not take it. End does the same for the top line, which must come back to 0.
    f.h.call([&] { SetFocus(f.focus); });
    f.open();
    EXPECT_EQ(f.viewer().window, first);
    EXPECT_EQ(f.viewers(), 1);
    EXPECT_EQ(f.top(), 0);
    EXPECT_EQ(f.h.focus(), first);
    // HELP_QUIT closes it.
    f.h.call([&] { WinHelpA(probe::program().main, "probe.hlp", HELP_QUIT, 0); });
    EXPECT_EQ(f.viewers(), 0);
}

TEST(HelpViewer, NotFoundSaysWhichNameAndWhere) {
    ViewerFixture f;
    EXPECT_FALSE(f.open("missing.hlp"));
    orv::help::HelpViewerInfo v = f.viewer();
    EXPECT_EQ(v.file, "");
    EXPECT_EQ(v.title, "Help");
    std::string text;
    for (const std::string& line : v.lines) text += line + " ";
    EXPECT_NE(text.find("\"missing.hlp\" was not found"), std::string::npos) << text;
    // Lines were joined with spaces to mend phrases split by wrapping, but a long path can be
    // broken in mid-word and would get a space inside it, so its last six characters are looked
    // for. That needs directories of at least six characters, or substr throws.
    for (const orv::help::HelpPlace& p : orv::help::help_places())
        EXPECT_NE(text.find(p.directory.substr(p.directory.size() - 6)), std::string::npos) << p.directory;
    EXPECT_NE(text.find("(the current directory)"), std::string::npos);
    EXPECT_NE(text.find("(beside the program)"), std::string::npos);
    EXPECT_NE(text.find("(the installed data directory)"), std::string::npos);
}

// One program per process: each case is a test of its own.
struct OddFile {
    const char* name;
    std::string content;
};

// Just under the size limit: a long word, then many short paragraphs.
std::string largest_shown() {
    // The loop adds 13 bytes at a time while the size is below the limit less 16, so the last
    // addition ends at least 4 bytes under the limit.
    std::string text = "T\n" + std::string(100000, 'w') + "\n";
    while (text.size() < orv::help::kMaxHelpFileBytes - 16) text += "word wordy w\n";
    return text;
}

void PrintTo(const OddFile& f, std::ostream* os) { *os << f.name; }

class HelpViewerOddFile : public ::testing::TestWithParam<OddFile> {};

TEST_P(HelpViewerOddFile, OpensScrollsAndCloses) {
    ViewerFixture f(GetParam().content);
    f.open();
    ASSERT_TRUE(f.h.help_viewer());
    f.h.key(VK_END);
    f.h.wheel(f.viewer().window, 40, 40, 2);
    f.h.key(VK_ESCAPE);
    EXPECT_FALSE(f.h.help_viewer());
}

// The first literal is split after \x7f because a hex escape runs on over hex digits and would
// swallow the E. In the second row 0xC3 opens a two-byte sequence that 0x28, a plain bracket,
// cannot complete.
INSTANTIATE_TEST_SUITE_P(
    DamagedOrOdd, HelpViewerOddFile,
    ::testing::Values(OddFile{"binary", std::string("\x7f" "ELF\0\0\0", 7) + std::string(5000, '\x90')},
                      OddFile{"not_utf8", "\xc3\x28 title\n" + std::string(20000, '\xe9')},
                      OddFile{"one_long_word", "T\n" + std::string(100000, 'w')},
                      OddFile{"largest_shown", largest_shown()},
                      OddFile{"huge", std::string(orv::help::kMaxHelpFileBytes + 10, 'z')}),
    orv::testing::CaseName());

TEST(HelpViewer, ASmallScreenHoldsTheWholeViewerAndItsTextIsLaidOutToIt) {
    ViewerFixture f(long_help(40));
    const RECT area{0, 0, 250, 300};
    f.h.set_work_area(area);
    EXPECT_TRUE(f.open());
    RECT outer;
    GetWindowRect(f.viewer().window, &outer);
    EXPECT_GE(outer.left, area.left);
    EXPECT_GE(outer.top, area.top);
    EXPECT_LE(outer.right, area.right);
    EXPECT_LE(outer.bottom, area.bottom);
    EXPECT_GT(f.viewer().page, 0);
    // The text is laid out to the narrower viewer: more lines than at its full width.
    const int narrow_lines = f.viewer().line_count;
    const HWND viewer = f.viewer().window;
    // An open viewer would be reused, so it is destroyed to get one made for the larger area.
    f.h.call([viewer] { return DestroyWindow(viewer); });
    f.h.set_work_area(RECT{0, 0, 1280, 1024});
    EXPECT_TRUE(f.open());
    EXPECT_GT(narrow_lines, f.viewer().line_count);
}
