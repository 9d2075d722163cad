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
    std::vector<char*> files;  // in the order given
    std::string unknown;       // the first unknown option
};

// Options stand anywhere before "--"; every argument after it is a file.
// An unknown option outweighs --help, and --help outweighs --version.
CommandLine parse_command_line(int argc, char** argv);

}  // namespace orv
