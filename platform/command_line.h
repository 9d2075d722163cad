// What the program's arguments ask for: a player with files to open, or
// only an answer on the terminal.
#pragma once

#include <string>
#include <vector>

namespace orv {

struct CommandLine {
    enum class Action { Run, Help, Version, UnknownOption };
    Action action = Action::Run;
    bool new_window = false;
    std::vector<std::string> files;  // in the order given, local file URIs as native paths
    std::string unknown;       // the first unknown option
};

// Options stand anywhere before "--"; every argument after it is a file.
// An unknown option outweighs --help, and --help outweighs --version. Any
// other URI stays as given, for the player to name.
CommandLine parse_command_line(int argc, char** argv);

// A file named on the command line as an absolute path: a relative one is
// taken in the working folder now, its folder part resolved as the system
// resolves it ("..", symlinks), its last name kept; a folder that does not
// exist is only joined to the working folder. A URI, an empty name and an
// absolute path stay as given.
std::string from_start_folder(const std::string& file);

}  // namespace orv
