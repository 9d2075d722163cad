// The fonts a start finds, with the memo of earlier starts and without it:
// each start is a process of its own over a private font folder, a private
// fontconfig configuration and a private cache folder, and the test sees
// whether it opened the configuration, that is whether fontconfig loaded,
// and what it draws.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/face_match.h"
#include "platform/gdi/file_stamp.h"
#include "platform/gdi/font.h"

namespace orv::gdi::testing {
namespace {

namespace fs = std::filesystem;

// The real fonts are copied from here into each test's private folder. SetUp skips the test when
// either the regular or the bold file is missing.
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

// Puts all that is compared about a font into one line of text, so that two starts can be compared
// by string equality and a failure shows which measure differs.
std::string describe(const char* what, const Font& font) {
    const TEXTMETRICA& tm = font.metrics();
    std::ostringstream out;
    out << what << ": " << font.face_name() << " height " << tm.tmHeight << " ascent " << tm.tmAscent << " descent "
        << tm.tmDescent << " internal " << tm.tmInternalLeading << " external " << tm.tmExternalLeading
        << " average " << tm.tmAveCharWidth << " max " << tm.tmMaxCharWidth << " weight " << tm.tmWeight
        << " width " << font.text_width("Select files: 0123456789");
    // The pixels it draws, as a digest.
    Surface canvas(200, 40, 0xFFC0C0C0u);
    font.draw(canvas, Region({0, 0, 200, 40}), 2, 2, "Select files: 0123456789 {[|]}", 0xFF000080u, nullptr);
    // Each pixel is XORed in before the multiplication, so the digest depends on where colours
    // stand as well as on which ones occur. Unsigned overflow wraps by definition.
    uint64_t digest = 1469598103934665603ULL;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            digest = (digest ^ canvas.at(x, y)) * 1099511628211ULL;
    // std::hex stays set on the stream, so the digest has to come after the decimal numbers.
    out << " pixels " << std::hex << digest << "\n";
    return out.str();
}

// What one start finds: the faces matched, and the fonts' metrics and widths.
std::string what_a_start_finds() {
    std::string out;
    for (const auto& [family, weight] : std::vector<std::pair<std::string, int>>{{"DejaVu Sans", 700},
                                                                                   {"DejaVu Sans", 400}}) {
        const auto face = match_face(family, weight);
        // A request that matches nothing is written as "none", so two starts that both find
        // nothing still compare equal.
        out += family + " " + std::to_string(weight) + ": " + (face ? face->path + " " + face->family : "none") + "\n";
    }
    out += describe("system", *Font::system());
    // The labels follow GDI's convention for heights: a positive one asks for the cell, a negative
    // one for the em.
    out += describe("14 px", *Font::open("DejaVu Sans", 14, FW_NORMAL));
    out += describe("em 12", *Font::open("DejaVu Sans", -12, FW_BOLD));
    // The child leaves through _exit, which runs no exit handlers or static destructors, so this
    // is called outright, and only after the drawing above.
    Font::keep_glyphs_drawn();
    return out;
}

class FaceMemoStarts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kDejaVu / "DejaVuSans.ttf") || !fs::exists(kDejaVu / "DejaVuSans-Bold.ttf"))
            GTEST_SKIP() << "needs fonts-dejavu-core";
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/orv-face-memo-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        for (const char* dir : {"etc", "fonts", "home", "cache", "fccache"})
            fs::create_directories(root / dir);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a start reads it. It names one font folder and one cache folder, both under root,
        // which keeps the machine's own fonts out of the results.
        std::ofstream(config()) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                << "<fontconfig><dir>" << (root / "fonts").string() << "</dir><cachedir>"
                                << (root / "fccache").string() << "</cachedir></fontconfig>\n";
        install("DejaVuSans.ttf");
        install("DejaVuSans-Bold.ttf");
    }
    void TearDown() override {
        std::error_code ec;
        // GoogleTest calls TearDown after a skipped or failed SetUp too. root is then still empty,
        // and there is nothing to remove.
        if (!root.empty())
            fs::remove_all(root, ec);
    }

    fs::path config() const { return root / "etc/fonts.conf"; }
    fs::path memo() const { return root / "cache/orvelline/faces"; }
    void install(const char* file) const {
        fs::copy_file(kDejaVu / file, root / "fonts" / file, fs::copy_options::overwrite_existing);
    }

    // found is the text the child sent back. loaded_fontconfig tells whether the configuration
    // file was opened while it ran.
    struct Start {
        std::string found;
        bool loaded_fontconfig = false;
    };

    // A start in a process of its own, with `env` set besides the test's own.
    Start start(const std::vector<std::pair<std::string, std::string>>& env = {}) const {
        Start result;
        // The watch is set before the fork so that no open is missed. It is non-blocking because
        // the read at the end would otherwise hang whenever the file was not opened.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(watch, 0);
        EXPECT_GE(inotify_add_watch(watch, config().c_str(), IN_OPEN), 0);
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        // fork copies this process's memory, so fonts are opened in the child alone. State made in
        // the parent would pass to each later start and hide whether the memo was used.
        const pid_t child = fork();
        if (child == 0) {
            close(out[0]);
            setenv("FONTCONFIG_FILE", config().c_str(), 1);
            setenv("HOME", (root / "home").c_str(), 1);
            setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
            // Values inherited from the machine could lead fontconfig to another configuration or
            // language.
            for (const char* name : {"FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "XDG_CONFIG_HOME", "FC_LANG"})
                unsetenv(name);
            // Applied last, so a case can replace what was set or cleared above, such as HOME or
            // FC_LANG.
            for (const auto& [name, value] : env)
                setenv(name.c_str(), value.c_str(), 1);
            const std::string found = what_a_start_finds();
            const bool written = write(out[1], found.data(), found.size()) == ssize_t(found.size());
            // Leaving by _exit keeps the child from returning into GoogleTest and running the
            // remaining tests a second time.
            _exit(written ? 0 : 1);
        }
        // While the parent holds its own copy of the write end, the read below would never reach
        // end of file.
        close(out[1]);
        char buf[4096];
        // The pipe is drained before waitpid: a child blocked on a full pipe would never exit.
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
            result.found.append(buf, size_t(n));
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        char events[4096];
        // The child has ended, so its events are already queued. With none queued the read fails
        // at once and the result is false.
        result.loaded_fontconfig = read(watch, events, sizeof events) > 0;
        close(watch);
        return result;
    }

    // What fontconfig itself gives, the memo set aside.
    std::string fresh(const std::vector<std::pair<std::string, std::string>>& env = {}) const {
        const fs::path aside = memo().string() + ".aside";
        std::error_code ec;
        fs::rename(memo(), aside, ec);
        const Start s = start(env);
        EXPECT_TRUE(s.loaded_fontconfig);
        // Puts the earlier memo back over the one this start has just written, so a start after
        // fresh() runs on the same memo as before it.
        fs::rename(aside, memo(), ec);
        return s.found;
    }

    fs::path root;
};

TEST_F(FaceMemoStarts, ALaterStartFindsTheSameWithoutLoadingFontconfig) {
    const Start first = start();
    EXPECT_TRUE(first.loaded_fontconfig);
    EXPECT_NE(first.found.find((root / "fonts/DejaVuSans-Bold.ttf").string()), std::string::npos) << first.found;
    // Fatal, since without a memo the next start could tell nothing.
    ASSERT_TRUE(fs::exists(memo()));
    const Start second = start();
    EXPECT_FALSE(second.loaded_fontconfig);
    EXPECT_EQ(second.found, first.found);
    EXPECT_EQ(start().found, first.found);
}

// Moves the time on from its present value instead of setting it to now, so it differs by a full
// second even when the file was written a moment ago.
void touch(const fs::path& path) {
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
}

struct Change {
    const char* name;
    void (*make)(const fs::path& root, const fs::path& memo);
    std::vector<std::pair<std::string, std::string>> env;  // of the later start
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

std::string text_of(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// make runs between two starts. The names become test names, so they must be unique and hold only
// letters, digits or underscores.
const Change kChanges[] = {
    {"ConfigurationEdited", [](const fs::path& root, const fs::path&) { touch(root / "etc/fonts.conf"); }, {}},
    {"FileAddedBesideTheConfiguration",
     [](const fs::path& root, const fs::path&) { std::ofstream(root / "etc/local.conf") << "\n"; }, {}},
    {"FontFolderGainsAFile",
     [](const fs::path& root, const fs::path&) {
         // The same face under a second file name: the match may well come out the same, but the
         // changed folder alone must send the start to fontconfig.
         fs::copy_file(kDejaVu / "DejaVuSans.ttf", root / "fonts/Another.ttf");
     },
     {}},
    {"MatchedFontRewritten",
     [](const fs::path& root, const fs::path&) {
         const fs::path font = root / "fonts/DejaVuSans-Bold.ttf";
         const std::string bytes = text_of(font);
         // Removing the file first makes a new one with identical bytes, so contents and length
         // cannot show the change.
         fs::remove(font);
         std::ofstream(font, std::ios::binary) << bytes;
     },
     {}},
    {"UserConfigurationMade",
     [](const fs::path& root, const fs::path&) { fs::create_directories(root / "home/.config/fontconfig"); }, {}},
    {"LanguageSetting", [](const fs::path&, const fs::path&) {}, {{"FC_LANG", "de"}}},
    {"MemoDamaged", [](const fs::path&, const fs::path& memo) { std::ofstream(memo) << "\x01garbage\n\xff\xfe"; }, {}},
    {"MemoCutShort",
     [](const fs::path&, const fs::path& memo) {
         // Read before the stream below opens, because trunc empties the file.
         const std::string text = text_of(memo);
         std::ofstream(memo, std::ios::trunc) << text.substr(0, text.size() / 2);
     },
     {}},
    {"MemoHuge",
     [](const fs::path&, const fs::path& memo) {
         std::ofstream out(memo, std::ios::app);
         // About 1.03 million bytes of lines in the form of real ones, so it is the size that
         // makes the memo doubtful.
         for (int i = 0; i < 20000; ++i)
             out << "match 700\tDejaVu Sans\t0\t700\tDejaVu Sans\t/tmp/x" << i << "\n";
     },
     {}},
    {"GlyphPixelsCutShort",
     [](const fs::path& root, const fs::path& memo) {
         // Appended, so the good lines before it stay as they were and only this one is in doubt.
         std::ofstream(memo, std::ios::app) << "glyph 0\t11\t36\t0\t8\t4\t4\t7\tabcd\t"
                                            << (root / "fonts/DejaVuSans-Bold.ttf").string() << "\n";
     },
     {}},
    {"MemoNamesAPipe",
     [](const fs::path& root, const fs::path& memo) {
         const std::string pipe = (root / "pipe.ttf").string();  // outside what fontconfig reads
         ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
         // The stamp is taken from the pipe itself, so it agrees with the file. A start that
         // opened the pipe for reading would wait for a writer that never comes.
         std::ofstream(memo, std::ios::app) << "stamp " << file_stamp(pipe) << "\t" << pipe << "\n"
                                            << "match 400\tDejaVu Sans\t0\t400\tDejaVu Sans\t" << pipe << "\n";
     },
     {}},
    {"MemoNamesAFileItDoesNotStamp",
     [](const fs::path&, const fs::path& memo) {
         // No stamp line goes with this path, so nothing in the memo could show that the file had
         // changed.
         std::ofstream(memo, std::ios::app) << "match 400\tDejaVu Sans\t0\t400\tDejaVu Sans\t/etc/hostname\n";
     },
     {}},
};

class FaceMemoChanges : public FaceMemoStarts, public ::testing::WithParamInterface<Change> {};

// Whatever can change fontconfig's answer, or makes the memo doubtful,
// sends the next start to fontconfig, which it finds the same as without a memo.
TEST_P(FaceMemoChanges, SendTheNextStartToFontconfig) {
    const Change& change = GetParam();
    start();
    change.make(root, memo());
    const Start later = start(change.env);
    EXPECT_TRUE(later.loaded_fontconfig);
    // fresh() gets the same environment, since a setting such as FC_LANG may itself alter the
    // answer.
    EXPECT_EQ(later.found, fresh(change.env));
    // It keeps what it found for the start after.
    EXPECT_FALSE(start(change.env).loaded_fontconfig);
}

INSTANTIATE_TEST_SUITE_P(Each, FaceMemoChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaceMemoStarts, AFaceInstalledSinceChangesTheMatch) {
    // With only the regular face installed, the memo records an answer for weight 700 that
    // installing the bold one makes out of date.
    fs::remove(root / "fonts/DejaVuSans-Bold.ttf");
    const Start before = start();
    EXPECT_EQ(before.found.find("DejaVuSans-Bold.ttf"), std::string::npos) << before.found;
    install("DejaVuSans-Bold.ttf");
    const Start after = start();
    EXPECT_TRUE(after.loaded_fontconfig);
    EXPECT_NE(after.found.find((root / "fonts/DejaVuSans-Bold.ttf").string()), std::string::npos) << after.found;
    EXPECT_NE(after.found, before.found);
    EXPECT_EQ(after.found, fresh());
}

TEST_F(FaceMemoStarts, NoCacheFolderKeepsNothing) {
    // HOME is made relative too, because the usual fallback for a cache folder is under it.
    const std::vector<std::pair<std::string, std::string>> nowhere{{"XDG_CACHE_HOME", "relative"},
                                                                   {"HOME", "relative"}};
    const Start first = start(nowhere);
    EXPECT_TRUE(start(nowhere).loaded_fontconfig);
    EXPECT_FALSE(fs::exists(memo()));
    // The child shares this process's working directory, so a folder made from the relative path
    // would appear here.
    EXPECT_FALSE(fs::exists("relative"));
    EXPECT_NE(first.found.find("DejaVu Sans 700"), std::string::npos);
}

}  // namespace
}  // namespace orv::gdi::testing
