// The program's arguments: options before "--", files in order, and what is
// printed for --help, --version and an unknown option.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/terminal_reply.h"
#include "tests/support/case_name.h"

namespace {

using orv::CommandLine;
using Action = CommandLine::Action;

// Checks the path from the program's arguments to what it opens or prints. Table rows go through
// parse_command_line, which sorts arguments into an action, the new-window flag, files and an
// unknown option. A fixture then runs from_start_folder inside a temporary tree, since its answer
// depends on the process's current folder. The last tests hand a CommandLine to reply_on_terminal
// with temporary files as its two streams, and compare the exit code and both texts.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;  // after the program's name
    Action action;
    bool new_window;
    std::vector<std::string> files;
    std::string unknown;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, GivesActionOptionsAndFiles) {
    const ParseCase& c = GetParam();
    std::vector<std::string> storage{"orvelline"};
    storage.insert(storage.end(), c.args.begin(), c.args.end());
    // argv points into the strings of storage, so storage must be complete before this loop: a
    // later insertion could move them. The closing null follows C's argv convention and is left
    // out of the count passed on.
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    const CommandLine line = orv::parse_command_line(int(storage.size()), argv.data());
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.new_window, c.new_window);
    EXPECT_EQ(std::vector<std::string>(line.files.begin(), line.files.end()), c.files);
    EXPECT_EQ(line.unknown, c.unknown);
}

// An unknown option outranks --help, which outranks --version, whatever their order, and the first
// unknown one is kept. Files are still gathered around them: "--bogus a.wav" yields both. After
// the first "--" everything is a file, even a second "--". A file URI becomes a path only with an
// empty or localhost host, and one with %2F stays whole, as a file name cannot hold a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    ::testing::Values(
        ParseCase{"nothing", {}, Action::Run, false, {}, ""},
        ParseCase{"files", {"a.wav", "b c.wav"}, Action::Run, false, {"a.wav", "b c.wav"}, ""},
        ParseCase{"newWindowAnywhere", {"a.wav", "--new-window", "b.wav"}, Action::Run, true, {"a.wav", "b.wav"}, ""},
        ParseCase{"help", {"--help"}, Action::Help, false, {}, ""},
        ParseCase{"version", {"--version"}, Action::Version, false, {}, ""},
        ParseCase{"helpBeforeVersion", {"--version", "--help"}, Action::Help, false, {}, ""},
        ParseCase{"helpAmongFiles", {"a.wav", "--help"}, Action::Help, false, {"a.wav"}, ""},
        ParseCase{"unknownLong", {"--bogus", "a.wav"}, Action::UnknownOption, false, {"a.wav"}, "--bogus"},
        ParseCase{"unknownShort", {"-h"}, Action::UnknownOption, false, {}, "-h"},
        ParseCase{"loneDash", {"-"}, Action::UnknownOption, false, {}, "-"},
        ParseCase{"unknownBeatsHelp", {"--help", "-x"}, Action::UnknownOption, false, {}, "-x"},
        ParseCase{"firstUnknownNamed", {"-x", "-y"}, Action::UnknownOption, false, {}, "-x"},
        ParseCase{"optionWithValue", {"--new-window=1"}, Action::UnknownOption, false, {}, "--new-window=1"},
        ParseCase{"dashDashEndsOptions", {"--", "-x.wav", "--help", "--"}, Action::Run, false,
                  {"-x.wav", "--help", "--"}, ""},
        ParseCase{"optionsBeforeDashDash", {"--new-window", "--", "--new-window"}, Action::Run, true,
                  {"--new-window"}, ""},
        ParseCase{"emptyArgumentIsAFile", {""}, Action::Run, false, {""}, ""},
        ParseCase{"fileUrisArePaths",
                  {"file:///srv/music/long%20one.wav", "file://localhost/srv/b.mid", "--", "file:///srv/-x.wav"},
                  Action::Run, false, {"/srv/music/long one.wav", "/srv/b.mid", "/srv/-x.wav"}, ""},
        ParseCase{"otherUrisStayAsGiven", {"http://x/a.wav", "file://elsewhere/a.wav", "file:///a%2Fb.wav"},
                  Action::Run, false, {"http://x/a.wav", "file://elsewhere/a.wav", "file:///a%2Fb.wav"}, ""}),
    orv::testing::CaseName());

// A relative file is taken in the folder the program starts in: a tree with
// a symlinked folder, started in its folder "start".
class FromStartFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orv_start_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // The expected paths are built on root_, so it must hold no symlink itself: if /tmp were
        // one, resolved answers would not begin with it.
        root_ = std::filesystem::canonical(pattern).string();
        std::filesystem::create_directories(root_ + "/start/my files");
        std::filesystem::create_directories(root_ + "/elsewhere/real");
        // The link's target is relative to the folder that holds the link, so from start it leads
        // to elsewhere/real.
        std::filesystem::create_directory_symlink("../elsewhere/real", root_ + "/start/link");
        std::ofstream(root_ + "/start/my files/b c.wav") << "x";
        before_ = std::filesystem::current_path();
        // The current folder belongs to the whole process, so the old one is saved first and put
        // back in TearDown.
        std::filesystem::current_path(root_ + "/start");
    }
    void TearDown() override {
        // Leave the tree before deleting it, or the process would be left in a folder that no
        // longer exists.
        std::filesystem::current_path(before_);
        std::filesystem::remove_all(root_);
    }
    std::string root_;
    std::filesystem::path before_;
};

// Folders on the way are resolved before ".." is applied: "link/../e.wav" goes to elsewhere/real
// and up to elsewhere, not back to start. The last name is not followed, so "link" alone keeps its
// own path, and a missing folder such as "gone" is no error.
TEST_F(FromStartFolder, MakesRelativePathsAbsolute) {
    const struct {
        const char* given;
        std::string wanted;  // after the tree's root
    } cases[] = {
        {"a.wav", "/start/a.wav"},
        {"./my files/b c.wav", "/start/my files/b c.wav"},
        {"my files/../my files/b c.wav", "/start/my files/b c.wav"},
        {"../start/a.wav", "/start/a.wav"},
        {"link/d.wav", "/elsewhere/real/d.wav"},
        {"link/../e.wav", "/elsewhere/e.wav"},
        {"link", "/start/link"},
        {"my files/..", "/start"},
        {"gone/x.wav", "/start/gone/x.wav"},
    };
    for (const auto& c : cases) EXPECT_EQ(orv::from_start_folder(c.given), root_ + c.wanted) << c.given;
}

TEST_F(FromStartFolder, LeavesAbsolutePathsUrisAndEmptyNamesAsGiven) {
    for (const char* given : {"/srv/a.wav", "http://x/a.wav", "smb://host/b.wav", ""})
        EXPECT_EQ(orv::from_start_folder(given), given) << given;
}

struct Printed {
    std::string out;
    std::string err;
    int code = -1;
};

// Reads from the start, since the writer left the position at the end, and closes the file, so
// each stream can be passed here only once.
std::string contents(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
    std::fclose(f);
    return text;
}

// The code starts at -1 in Printed, so it can't pass for a real answer. Both streams are closed by
// contents.
Printed reply(Action action, const std::string& unknown = "") {
    CommandLine line;
    line.action = action;
    line.unknown = unknown;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Printed p;
    p.code = orv::reply_on_terminal(line, "9.8.7", out, err);
    p.out = contents(out);
    p.err = contents(err);
    return p;
}

TEST(TerminalReply, HelpNamesTheOptionsAndSettings) {
    const Printed p = reply(Action::Help);
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out.rfind("Usage: orvelline [--new-window] [--] [FILE...]\n", 0), 0u) << p.out;
    for (const char* word : {"--new-window", "--help", "--version", "ORVELLINE_AUDIO_SINK", "ORVELLINE_SOUNDFONT",
                             "ORVELLINE_SCALE", "Xft.dpi", "GDK_SCALE", "DISPLAY", "orvelline(1)"})
        EXPECT_NE(p.out.find(word), std::string::npos) << word;
    // Each line is measured without its newline and may have 80 characters. start ends just past
    // the last newline, so it equals the text's size only when the text ends with one.
    size_t start = 0;
    for (size_t end; (end = p.out.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << p.out.substr(start, end - start);
    EXPECT_EQ(start, p.out.size()) << "the last line ends";
}

// An answer that cannot be written out is an error, named on standard error.
TEST(TerminalReply, AnswerThatCannotBeWrittenIsAnError) {
    // Writes to /dev/full fail with "No space left on device". Short text can wait in the stream's
    // buffer until a flush, and the result is checked before fclose, so the reply has to flush and
    // check for itself.
    for (Action action : {Action::Help, Action::Version}) {
        CommandLine line;
        line.action = action;
        std::FILE* out = std::fopen("/dev/full", "w");
        ASSERT_NE(out, nullptr);
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(orv::reply_on_terminal(line, "9.8.7", out, err), 1);
        std::fclose(out);
        EXPECT_EQ(contents(err), "orvelline: cannot write the answer to standard output: No space left on device\n");
    }
}

TEST(TerminalReply, VersionNamesTheProgramAndTheEngine) {
    const Printed p = reply(Action::Version);
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.err, "");
    // A space or newline in a scanf format matches any run of white space, but %c takes the very
    // next character. Reading it into end shows that the newline follows the version's third
    // number directly; the count of two newlines then rules out further lines.
    unsigned major = 0, minor = 0, micro = 0;
    char end = 0;
    ASSERT_EQ(std::sscanf(p.out.c_str(), "Orvelline 9.8.7\nMedia engine: GStreamer %u.%u.%u%c", &major, &minor,
                          &micro, &end),
              4)
        << p.out;
    EXPECT_EQ(major, 1u);
    EXPECT_EQ(end, '\n');
    EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), 2) << p.out;
}

// Code 2 sets a mistaken option apart from the 1 given for a failed write, and standard output
// stays empty so that a pipe receives nothing.
TEST(TerminalReply, UnknownOptionIsAnErrorWithCodeTwo) {
    const Printed p = reply(Action::UnknownOption, "--bogus");
    EXPECT_EQ(p.code, 2);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "orvelline: unknown option '--bogus'\nTry 'orvelline --help' for more information.\n");
}

TEST(TerminalReply, RunPrintsNothing) {
    const Printed p = reply(Action::Run);
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "");
}

}  // namespace
