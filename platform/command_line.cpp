/*
 * Sorts the program's arguments into options and files, and makes relative file names absolute.
 * Parsing turns local file URIs into native paths but leaves relative names relative;
 * from_start_folder() is a separate step, to be taken before the working folder changes. Neither
 * reports a failed lookup: the name falls back to a less resolved form.
 */
#include "platform/command_line.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/fs/file_uri.h"

namespace orv {

namespace {

// The folder as the system resolves it, or nothing when it does not exist.
std::optional<std::string> resolved(const std::string& folder) {
    // Given a null buffer, realpath allocates the result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

}  // namespace

std::string from_start_folder(const std::string& file) {
    if (file.empty() || file[0] == '/' || fs::is_uri(file)) return file;
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) return file;
    const std::string joined = std::string(here) + "/" + file;
    // Always found, since the join put one in: "a/b.ogg" in /home splits into "/home/a" and
    // "b.ogg".
    const size_t slash = joined.rfind('/');
    const std::string_view name = std::string_view(joined).substr(slash + 1);
    // A name that is itself a folder step: the whole path is a folder.
    if (name.empty() || name == "." || name == "..") return resolved(joined).value_or(joined);
    const std::optional<std::string> folder = resolved(joined.substr(0, slash));
    if (!folder) return joined;
    // Only the root ends in a slash once resolved; this avoids "//name".
    return *folder + (folder->back() == '/' ? "" : "/") + std::string(name);
}

CommandLine parse_command_line(int argc, char** argv) {
    CommandLine line;
    bool help = false, version = false, options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An empty argument counts as a file, a lone "-" as an unknown option.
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
