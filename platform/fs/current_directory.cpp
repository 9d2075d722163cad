/*
 * Keeps one process-wide record of the current drive, each drive's directory and the native
 * directories visited, and moves the real working directory along with it. A change resolves the
 * path, checks it and calls chdir before it writes to the record, so a failed change leaves both
 * as they were. Path resolution reads this record in turn, for relative paths and to choose
 * between names that differ only in case.
 */
#include "platform/fs/current_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>

#include "platform/fs/drives.h"
#include "platform/fs/path_mapping.h"
#include "platform/platform.h"

namespace orv::fs {
namespace {

constexpr size_t kRememberedDirectories = 64;

struct State {
    char drive = 'C';
    std::map<char, std::string> directories;  // the program's form, per drive letter
    std::vector<std::string> made_current;    // native, latest first
};

std::optional<std::string> process_directory() {
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) return std::nullopt;
    return std::string(buf);
}

// The working directory the process starts in counts as made current: the
// names the program reports of it are what later paths mean.
State initial_state() {
    State s;
    std::optional<std::string> cwd = process_directory();
    std::optional<std::string> here = cwd ? to_windows(*cwd) : std::nullopt;
    std::string dir = here.value_or("C:\\");
    s.drive = dir[0];
    s.directories[s.drive] = dir;
    if (here) s.made_current.push_back(*cwd);
    return s;
}

// Built on first use. initial_state must not call back into state(), since re-entering the
// initialisation of a local static is undefined.
State& state() {
    static State s = initial_state();
    return s;
}

bool is_directory(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Moves a directory already listed to the front instead of listing it twice; a 65th pushes out the
// one made current longest ago.
void remember(const std::string& native) {
    std::vector<std::string>& list = state().made_current;
    list.erase(std::remove(list.begin(), list.end(), native), list.end());
    list.insert(list.begin(), native);
    if (list.size() > kRememberedDirectories) list.pop_back();
}

}  // namespace

char current_drive() { return state().drive; }

std::string current_directory() { return current_directory_of(state().drive); }

std::string current_directory_of(char drive) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    auto it = state().directories.find(drive);
    if (it != state().directories.end()) return it->second;
    return std::string{drive, ':', '\\'};
}

bool change_directory(std::string_view path) {
    std::optional<ResolvedPath> r = resolve(path);
    if (!r || !is_directory(r->native) || chdir(r->native.c_str()) != 0) return false;
    State& s = state();
    // The resolved form starts with the drive letter and carries the names as found on disk, not
    // as the caller spelt them.
    s.drive = r->windows[0];
    s.directories[s.drive] = r->windows;
    remember(r->native);
    return true;
}

// Leaves the list of directories made current as it is.
bool change_drive(char drive) {
    std::optional<std::string> native = to_native(current_directory_of(drive));
    if (!native || !find_drive(drive) || !is_directory(*native) || chdir(native->c_str()) != 0) return false;
    state().drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    return true;
}

std::vector<std::string> directories_made_current() { return state().made_current; }

void reset_current_directories() { state() = initial_state(); }

}  // namespace orv::fs

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
    const std::string dir = orv::fs::current_directory();
    // The size returned here counts the terminating zero, the one on success does not:
    // "C:\home\ann" gives 12 for a buffer of 11 and 11 for a buffer of 12.
    if (!lpBuffer || nBufferLength <= dir.size()) return static_cast<DWORD>(dir.size() + 1);
    std::memcpy(lpBuffer, dir.c_str(), dir.size() + 1);
    return static_cast<DWORD>(dir.size());
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName) {
    return lpPathName && orv::fs::change_directory(lpPathName) ? TRUE : FALSE;
}
