/*
 * Decides which folders to search and finds a help file in them. help_places gathers native
 * folders in order of preference; find_help_file checks one path for a name with a directory, or
 * goes through the places until one has the file. The folders tried are recorded in searched even
 * when the file is missing.
 */
#include "platform/help/help_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/fs/current_directory.h"
#include "platform/fs/path_mapping.h"

namespace orv::help {


namespace {

std::string executable_directory() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Empty on failure, which help_places takes as no folder to add.
    return error ? std::string() : exe.parent_path().string();
}

std::string normal(const std::filesystem::path& p) {
    // Works on the text alone, without touching the disk: "/usr/bin/../share/" becomes
    // "/usr/share". The root "/" keeps its slash.
    std::string s = p.lexically_normal().string();
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool is_regular_file(const std::string& native) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts.
    return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// `name` inside the native directory, matched without regard to case.
std::optional<std::string> find_in(const std::string& directory, std::string_view name) {
    std::string exact = directory + "/" + std::string(name);
    // The exact spelling wins over names that differ only in case. The detour through the Windows
    // form below is what ignores case.
    if (is_regular_file(exact)) return exact;
    std::optional<std::string> windows = fs::to_windows(directory);
    if (!windows) return std::nullopt;
    std::optional<std::string> native = fs::to_native(*windows + "\\" + std::string(name));
    if (native && is_regular_file(*native)) return native;
    return std::nullopt;
}

bool has_directory(std::string_view name) { return name.find_first_of("\\/:") != std::string_view::npos; }

}  // namespace

std::vector<HelpPlace> help_places() {
    std::vector<HelpPlace> places;
    auto add = [&](const std::string& dir, const char* what) {
        if (dir.empty()) return;
        std::string d = normal(dir);
        // A folder reached in two ways is listed once, under the first description.
        for (const HelpPlace& p : places)
            if (p.directory == d) return;
        places.push_back(HelpPlace{d, what});
    };
    std::optional<std::string> current = fs::to_native(fs::current_directory());
    add(current.value_or(""), "the current directory");
    std::string exe = executable_directory();
    add(exe, "beside the program");
    if (!exe.empty()) add(exe + "/" + ORV_BIN_TO_DATA_DIR, "the installed data directory");
    add(ORV_DATA_DIR, "the installed data directory");
    return places;
}

HelpLookup find_help_file(std::string_view name, const std::vector<HelpPlace>& places) {
    HelpLookup result;
    if (name.empty()) return result;
    if (has_directory(name)) {
        std::optional<std::string> native = fs::to_native(name);
        // A name with no native path is reported as given, so the caller still has something to
        // show.
        std::string dir = native ? normal(std::filesystem::path(*native).parent_path()) : std::string(name);
        result.searched.push_back(HelpPlace{dir, "the folder given"});
        if (native && is_regular_file(*native)) result.found = native;
        return result;
    }
    result.searched = places;
    for (const HelpPlace& p : places) {
        result.found = find_in(p.directory, name);
        if (result.found) break;
    }
    return result;
}

}  // namespace orv::help
