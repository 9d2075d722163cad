// The source layout's rules, read from the tree itself: every folder of the
// player and the platform has one main header whose first two lines say what
// it owns and which folders it may include, and every include keeps to them.
// The player sees only platform.h of the platform, the program's folders
// never include a module or the test library, and the rules form no circle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kOwns = "// Owns: ";
const std::string kMayInclude = "// May include: ";
// The one header that any folder may include without naming its folder in the rules.
const std::string kPlatformApi = "platform/platform.h";

// rfind from position 0 can match only at the start, so the rest of a long line is not searched.
bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// "player/browse/queue.cpp" -> "player/browse"
std::string folder_of(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

bool is_source(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

struct Rules {
    std::string header;             // the main header, relative to the root
    std::set<std::string> allowed;  // folders it may include besides its own
};

struct Layout {
    // A folder whose main header is missing, doubled or without its second line gets a fault
    // instead of an entry here.
    std::map<std::string, Rules> folders;  // every folder that holds sources
    std::vector<std::string> faults;
};

// The limit is tested before each read, so asking for 1 or 2 lines does not read the rest of the
// file.
std::vector<std::string> lines_of(const fs::path& p, size_t at_most = SIZE_MAX) {
    std::ifstream in(p);
    std::vector<std::string> out;
    std::string line;
    while (out.size() < at_most && std::getline(in, line)) out.push_back(line);
    return out;
}

// Reads every folder's rules under `tops` of `root`, and checks every include there against them.
Layout check_layout(const fs::path& root, const std::vector<std::string>& tops) {
    Layout layout;
    std::map<std::string, std::vector<std::string>> sources;  // folder -> its files
    for (const std::string& top : tops)
        for (const auto& e : fs::recursive_directory_iterator(root / top))
            if (e.is_regular_file() && is_source(e.path())) {
                // Relative to the root and with forward slashes, the path has the same form as the
                // includes it is compared with.
                const std::string rel = fs::relative(e.path(), root).generic_string();
                sources[folder_of(rel)].push_back(rel);
            }

    // The first pass gathers the rules of the folders, the second checks includes against them. A
    // fault about a header therefore stands before those about includes.
    for (const auto& [folder, files] : sources) {
        std::vector<std::string> mains;
        for (const std::string& f : files)
            if (fs::path(f).extension() == ".h" && starts_with(lines_of(root / f, 1).front(), kOwns)) mains.push_back(f);
        if (mains.size() != 1) {
            layout.faults.push_back(folder + ": " + std::to_string(mains.size()) + " main headers (\"" + kOwns +
                                    "...\"), not one");
            continue;
        }
        const std::vector<std::string> head = lines_of(root / mains[0], 2);
        if (head.size() < 2 || !starts_with(head[1], kMayInclude)) {
            layout.faults.push_back(mains[0] + ": the second line is not \"" + kMayInclude + "...\"");
            continue;
        }
        Rules rules{mains[0], {}};
        // The words after the prefix are split at white space: "// May include: player/state"
        // allows one folder, and "nothing" adds none.
        std::istringstream words(head[1].substr(kMayInclude.size()));
        for (std::string w; words >> w;) {
            if (w == "nothing") continue;
            // The missing folder is still added to the allowed ones, so an include from it does
            // not cause a second fault.
            if (!fs::is_directory(root / w)) layout.faults.push_back(mains[0] + " allows a folder that is not there: " + w);
            rules.allowed.insert(w);
        }
        layout.folders[folder] = rules;
    }

    // Matches quoted includes only, with spaces allowed around the "#"; group 1 is the path
    // between the quotes. Angle-bracket includes and lines that start with "//" do not match.
    // Static, so the pattern is compiled once.
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& [folder, files] : sources) {
        auto rules = layout.folders.find(folder);
        // Without rules there is nothing to compare with, and the folder already has its fault
        // from the first pass.
        if (rules == layout.folders.end()) continue;
        for (const std::string& f : files) {
            std::smatch m;
            for (const std::string& line : lines_of(root / f)) {
                if (!std::regex_search(line, m, kInclude)) continue;
                const std::string path = m[1];
                // A path without a slash names no folder, so no rule can be applied to it.
                if (path == kPlatformApi || path.find('/') == std::string::npos) continue;
                const std::string to = folder_of(path);
                // Folders are compared by their whole name: allowing "platform/modules" would not
                // allow "platform/modules/gst".
                if (to != folder && !rules->second.allowed.count(to))
                    layout.faults.push_back(f + " includes " + path + ", which " + rules->second.header +
                                            " does not allow");
            }
        }
    }
    return layout;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

class SourceLayout : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tree is read a single time and the
    // tests share the result. ORV_SOURCE_DIR has to be the root that holds both player and
    // platform.
    static void SetUpTestSuite() { layout_ = check_layout(ORV_SOURCE_DIR, {"player", "platform"}); }
    static Layout layout_;
};
Layout SourceLayout::layout_;

}  // namespace

TEST_F(SourceLayout, EveryFolderSaysItsRulesAndEveryIncludeKeepsToThem) {
    EXPECT_TRUE(layout_.faults.empty()) << joined(layout_.faults);
    // A scan that found no folders would have no faults either; these names make sure that it
    // reached the real ones.
    for (const char* folder : {"player/state", "player/app", "platform", "platform/user", "platform/mm",
                               "platform/formats", "platform/modules/gst", "platform/testing"})
        EXPECT_TRUE(layout_.folders.count(folder)) << folder << " has no rules";
}

TEST_F(SourceLayout, ThePlayerSeesOnlyPlatformHOfThePlatformAndThePlatformNeverThePlayer) {
    // Looking at the allowed folders is enough, since check_layout has already held the includes
    // to them. platform.h needs no entry there, which is why a player folder can use it and still
    // list only player folders.
    for (const auto& [folder, rules] : layout_.folders)
        for (const std::string& to : rules.allowed) {
            if (starts_with(folder, "player/"))
                EXPECT_TRUE(starts_with(to, "player/")) << rules.header << " allows " << to;
            else
                EXPECT_FALSE(starts_with(to, "player")) << rules.header << " allows " << to;
        }
}

TEST_F(SourceLayout, TheProgramsFoldersIncludeNoModuleAndNoTestCode) {
    for (const auto& [folder, rules] : layout_.folders) {
        // Player folders are covered by the test above, and the test library may include itself
        // and what it tests.
        if (!starts_with(folder, "platform") || starts_with(folder, "platform/testing")) continue;
        for (const std::string& to : rules.allowed) {
            EXPECT_NE(to, "platform/testing") << rules.header;
            // A module may allow another module, but not the test library, which the line above
            // refuses to both.
            if (!starts_with(folder, "platform/modules/")) {
                EXPECT_FALSE(starts_with(to, "platform/modules")) << rules.header << " allows " << to;
            }
        }
    }
}

TEST_F(SourceLayout, TheRulesFormNoCircle) {
    // A folder not yet seen reads as 0, because operator[] creates the missing entry with that
    // value.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    // A std::function, so that the lambda can call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        // operator[] adds empty rules for an allowed folder that has none. The loop below may be
        // walking the same map at that time, which is sound because inserting into a std::map
        // keeps its iterators valid.
        for (const std::string& to : layout_.folders[f].allowed) {
            // A folder still on the path has been reached from itself. If low allowed high and
            // high allowed low, the message would be "low -> high -> low".
            if (state[to] == 1) {
                std::string circle;
                for (const std::string& p : path) circle += p + " -> ";
                ADD_FAILURE() << "circle: " << circle << to;
            } else if (state[to] == 0) {
                visit(to);
            }
        }
        path.pop_back();
        // Set once all that the folder allows has been walked, so a folder allowed by two others
        // is visited once and is not taken for a circle.
        state[f] = 2;
    };
    for (const auto& [folder, rules] : layout_.folders)
        if (state[folder] == 0) visit(folder);
}

// The check itself, on a small tree: what it must find, it finds.
TEST(SourceLayoutCheck, FindsAnIncludeItsHeaderDoesNotAllowAndAFolderWithoutRules) {
    // The process id keeps test runs at the same time out of each other's tree.
    const fs::path root = fs::temp_directory_path() / ("layout_check_" + std::to_string(getpid()));
    fs::create_directories(root / "platform/low");
    fs::create_directories(root / "platform/high");
    fs::create_directories(root / "platform/loose");
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; };
    write("platform/low/low.h", "// Owns: the floor.\n// May include: nothing\n");
    // The first include stays in its own folder and passes; the second goes up to high, which
    // low.h does not allow.
    write("platform/low/low.cpp", "#include \"platform/low/low.h\"\n#include \"platform/high/high.h\"\n");
    write("platform/high/high.h", "// Owns: the top.\n// May include: platform/low\n#include \"platform/low/low.h\"\n");
    // A folder with no header at all; its include of platform.h is not a fault of its own.
    write("platform/loose/loose.cpp", "#include \"platform/platform.h\"\n");

    const Layout layout = check_layout(root, {"platform"});
    // Removed before the checks, so a failed one leaves no tree behind; the layout holds only
    // strings and no longer needs the files.
    fs::remove_all(root);
    // Stops the test on any other count, since the lines below index both faults.
    ASSERT_EQ(layout.faults.size(), 2u) << joined(layout.faults);
    EXPECT_EQ(layout.faults[0], "platform/loose: 0 main headers (\"// Owns: ...\"), not one");
    EXPECT_EQ(layout.faults[1],
              "platform/low/low.cpp includes platform/high/high.h, which platform/low/low.h does not allow");
}
