#include "platform/fs/path_mapping.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <tuple>

#include "platform/fs/current_directory.h"
#include "platform/fs/drives.h"
#include "platform/fs/folder_index.h"

namespace orv::fs {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool has_drive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Appends the names of `relative` to `base`, folding "." and "..".
void append_components(WindowsPath& base, std::string_view relative) {
    size_t i = 0;
    while (i < relative.size()) {
        size_t end = i;
        while (end < relative.size() && !is_separator(relative[end])) ++end;
        std::string_view name = relative.substr(i, end - i);
        // Folding is done on the text, without asking the disk about links. At the root ".." stays
        // there: "C:\..\a" becomes "C:\a". Empty names from doubled or trailing separators drop
        // out.
        if (name == "..") {
            if (!base.components.empty()) base.components.pop_back();
        } else if (!name.empty() && name != ".") {
            base.components.emplace_back(name);
        }
        i = end + 1;
    }
}

std::string join_native(const std::string& dir, std::string_view name) {
    std::string out = dir;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

bool exists(const std::string& native) {
    struct stat st;
    return lstat(native.c_str(), &st) == 0;
}

// The names standing for `wanted` in `dir` that can be had without reading
// it: those on the directories the program made current (in that list's
// order), then the exact spelling; each one there.
std::vector<std::string> likely_names(const std::string& dir, std::string_view wanted) {
    std::vector<std::string> names;
    auto add = [&](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end() && exists(join_native(dir, name)))
            names.emplace_back(name);
    };
    const std::string prefix = join_native(dir, "");
    for (const std::string& current : directories_made_current()) {
        if (current.size() <= prefix.size() || current.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view next = std::string_view(current).substr(prefix.size());
        next = next.substr(0, next.find('/'));
        if (same_name(next, wanted)) add(next);
    }
    add(wanted);
    return names;
}

bool lies_on(const std::string& candidate, const std::string& dir) {
    // The slash test keeps /a/Mus from passing as a parent of /a/Music.
    return dir == candidate ||
           (dir.size() > candidate.size() && dir.compare(0, candidate.size(), candidate) == 0 &&
            dir[candidate.size()] == '/');
}

// All the names matching `wanted` in `dir`, best first: one on a directory
// the program made current (in that list's order), then the exact spelling,
// then byte order. Reads the folder unless its index is kept.
std::vector<std::string> by_preference(const std::string& dir, std::string_view wanted) {
    std::vector<std::string> names = names_like(dir, wanted);
    const std::vector<std::string>& current = directories_made_current();
    auto rank = [&](const std::string& n) {
        const std::string native = join_native(dir, n);
        size_t on = 0;
        while (on < current.size() && !lies_on(native, current[on])) ++on;
        return std::tuple(on, n != wanted, std::string_view(n));
    };
    std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return names;
}

// Directories visited in trying the twins of a path before taking the preferred ones.
constexpr int kLookupBudget = 64;

struct Walk {
    const std::vector<std::string>& wanted;
    std::vector<std::string> found;
    int budget = kLookupBudget;

    // Finds wanted[i..] under `native`, trying each twin in order of
    // preference until one leads to the whole path; the folder is read only
    // when the likely names do not.
    bool from(size_t i, const std::string& native) {
        if (i == wanted.size()) return true;
        if (--budget < 0) return false;
        const std::vector<std::string> likely = likely_names(native, wanted[i]);
        for (const std::string& name : likely)
            if (down(i, native, name)) return true;
        for (const std::string& name : by_preference(native, wanted[i]))
            if (std::find(likely.begin(), likely.end(), name) == likely.end() && down(i, native, name)) return true;
        return false;
    }

    bool down(size_t i, const std::string& native, const std::string& name) {
        found.push_back(name);
        if (from(i + 1, join_native(native, name))) return true;
        found.pop_back();
        return false;
    }

    // The preferred twin at each step; from the first name that is not
    // there on, the names as spelt.
    void preferred(const std::string& root) {
        found.clear();
        std::string native = root;
        bool on_disk = true;
        for (const std::string& name : wanted) {
            std::vector<std::string> names;
            if (on_disk) names = likely_names(native, name);
            if (on_disk && names.empty()) names = by_preference(native, name);
            on_disk = !names.empty();
            found.push_back(on_disk ? names.front() : name);
            native = join_native(native, found.back());
        }
    }
};

}  // namespace

std::string WindowsPath::str() const {
    std::string out{drive, ':'};
    // The backslash is needed: a bare "C:" would mean the current directory of that drive.
    if (components.empty()) return out + '\\';
    for (const std::string& c : components) out += '\\' + c;
    return out;
}

bool same_name(std::string_view a, std::string_view b) {
    // The sizes must be compared first, as std::equal is given no end for b and would read past
    // it.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

std::optional<WindowsPath> absolute_path(std::string_view path) {
    if (path.empty() || path.size() > kMaxPathLength) return std::nullopt;
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) return std::nullopt;  // network names

    WindowsPath out;
    std::string_view rest = path;
    out.drive = has_drive(path) ? upper(path[0]) : current_drive();
    if (has_drive(path)) rest.remove_prefix(2);
    if (rest.empty() || !is_separator(rest[0])) {
        // For "D:a.wav" with D:\music current the base gives "music", and the result is
        // D:\music\a.wav. The call goes one level deep only, since a stored directory has a
        // separator after its drive.
        std::optional<WindowsPath> base = absolute_path(current_directory_of(out.drive));
        if (base) out.components = std::move(base->components);
    }
    append_components(out, rest);
    // Joined to its base, a short relative path can exceed the limit that it met by itself.
    if (out.str().size() > kMaxPathLength) return std::nullopt;
    return out;
}

std::optional<ResolvedPath> resolve(std::string_view path) {
    std::optional<WindowsPath> abs = absolute_path(path);
    if (!abs) return std::nullopt;
    std::optional<Drive> drive = find_drive(abs->drive);
    if (!drive) return std::nullopt;

    Walk walk{abs->components, {}};
    // A path that is not on disk still resolves, with the preferred spelling as far as it exists.
    // A result is therefore no proof that the file is there.
    if (!walk.from(0, drive->root)) walk.preferred(drive->root);
    WindowsPath found{abs->drive, std::move(walk.found)};
    // Both forms are made from the same found names, so the program's form carries the spelling on
    // disk, not the caller's.
    std::string native = drive->root;
    for (const std::string& name : found.components) native = join_native(native, name);
    return ResolvedPath{std::move(native), found.str()};
}

std::optional<std::string> to_native(std::string_view path) {
    std::optional<ResolvedPath> r = resolve(path);
    if (!r) return std::nullopt;
    return std::move(r->native);
}

std::optional<std::string> to_windows_any_length(std::string_view native) {
    // A name holding a backslash has no form here: it would read as two names.
    if (native.empty() || native[0] != '/' || native.find('\\') != std::string_view::npos) return std::nullopt;
    Drive drive = drive_of_native(native);
    const std::string& root = drive.root;
    // drive_of_native falls back to C: when no root holds the path, so that has to be tested here:
    // with C: at /tmp/tree, /etc has no form.
    bool inside = native == root || root == "/" ||
                  (native.size() > root.size() && native.compare(0, root.size(), root) == 0 &&
                   native[root.size()] == '/');
    if (!inside) return std::nullopt;
    WindowsPath out{drive.letter, {}};
    // The rest may begin with "/"; append_components drops the empty name before it.
    std::string_view rest = native.substr(root == "/" ? 0 : root.size());
    append_components(out, rest);
    return out.str();
}

std::optional<std::string> to_windows(std::string_view native) {
    std::optional<std::string> path = to_windows_any_length(native);
    // A path over the limit gives nothing, as absolute_path would refuse it when it came back.
    if (path && path->size() > kMaxPathLength) return std::nullopt;
    return path;
}

}  // namespace orv::fs
