// The source layout's rules, read from the includes of every file: the
// player's folders stand on one another in one order, the player sees only
// platform.h of the platform, and no include runs in a circle between the
// platform's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string from;  // the including file, relative to the source root
    std::string path;  // as written between the quotes
};

std::vector<Include> includes_under(const std::string& folder) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    const fs::path root(ORV_SOURCE_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, kInclude))
                found.push_back({fs::relative(entry.path(), root).generic_string(), m[1]});
    }
    return found;
}

// "player/browse/queue.cpp" -> "player/browse"
std::string folder_of(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

TEST(SourceLayout, PlayerFoldersIncludeOnlyTheirOwnAndThoseBelow) {
    const std::map<std::string, int> floor = {
        {"player/state", 0},    {"player/desktop", 1},  {"player/resources", 1}, {"player/browse", 2},
        {"player/playback", 3}, {"player/menus", 4},    {"player/app", 5},
    };
    const std::vector<Include> all = includes_under("player");
    ASSERT_FALSE(all.empty());
    for (const Include& inc : all) {
        const std::string from = folder_of(inc.from);
        ASSERT_TRUE(floor.count(from)) << inc.from << " stands in a folder of no known floor";
        if (starts_with(inc.path, "platform/")) {
            EXPECT_EQ(inc.path, "platform/platform.h") << inc.from << " reaches into the platform";
            continue;
        }
        if (!starts_with(inc.path, "player/")) continue;
        const std::string to = folder_of(inc.path);
        ASSERT_TRUE(floor.count(to)) << inc.from << " includes " << inc.path;
        EXPECT_TRUE(to == from || floor.at(to) < floor.at(from)) << inc.from << " includes upward: " << inc.path;
    }
}

TEST(SourceLayout, PlatformNeverIncludesThePlayerAndItsFoldersFormNoCircle) {
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& inc : includes_under("platform")) {
        EXPECT_FALSE(starts_with(inc.path, "player/")) << inc.from << " includes " << inc.path;
        if (!starts_with(inc.path, "platform/") || inc.path == "platform/platform.h") continue;
        const std::string from = folder_of(inc.from), to = folder_of(inc.path);
        if (from != to) edges[from].insert(to);
    }
    // Depth-first search; a folder met again while still on the path closes a circle.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const std::string& to : edges[f]) {
            if (state[to] == 1) {
                std::string circle;
                for (const std::string& p : path) circle += p + " -> ";
                ADD_FAILURE() << "include circle: " << circle << to;
            } else if (state[to] == 0) {
                visit(to);
            }
        }
        path.pop_back();
        state[f] = 2;
    };
    for (const auto& [folder, targets] : edges)
        if (state[folder] == 0) visit(folder);
    EXPECT_GT(edges.size(), 5u);
}
