/*
 * Sorts the arguments into files and options in one pass, then picks a single action from what was
 * seen. The choice waits for the end, so the order of options does not matter.
 */
#include "platform/command_line.h"

#include <string_view>

#include "platform/fs/file_uri.h"

namespace orv {

CommandLine parse_command_line(int argc, char** argv) {
    CommandLine line;
    bool help = false, version = false, options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Emptiness is tested before arg[0] is read, and an empty argument counts as a file. A
        // lone "-" ends up as an unknown option.
        if (options_end || arg.empty() || arg[0] != '-')
            line.files.push_back(fs::native_from_file_uri(arg).value_or(std::string(arg)));
        else if (arg == "--")
            options_end = true;
        else if (arg == "--new-window")
            line.new_window = true;
        else if (arg == "--help")
            help = true;
        else if (arg == "--version")
            version = true;
        else if (line.unknown.empty())
            line.unknown = arg;
    }
    if (!line.unknown.empty())
        line.action = CommandLine::Action::UnknownOption;
    else if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    return line;
}

}  // namespace orv
