// Where a help file named without a directory is looked for: the current
// directory, beside the executable, then the installed data directory
// (relative to an installed executable, then the configured one).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::help {

struct HelpPlace {
    std::string directory;  // native
    const char* what;       // "the current directory", ...
};

std::vector<HelpPlace> help_places();

struct HelpLookup {
    std::optional<std::string> found;  // native path of the file
    std::vector<HelpPlace> searched;   // where it was looked for
};

// A name with a directory is taken as a path in the program's form and
// looked for there alone; a bare name in each of `places` in turn. Letter
// case does not matter; only regular files count.
HelpLookup find_help_file(std::string_view name, const std::vector<HelpPlace>& places);

}  // namespace orv::help
